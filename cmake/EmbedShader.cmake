# Writes a header that holds the text of one shader; see quelm_embed_shaders.
# usage: cmake -DSHADER=<file> -DHEADER=<file> -P EmbedShader.cmake
cmake_minimum_required(VERSION 3.22)

cmake_path(GET SHADER FILENAME name)
string(MAKE_C_IDENTIFIER ${name} constant)
file(READ ${SHADER} text)
file(WRITE ${HEADER} "// Generated from ${name}.
#pragma once

namespace embedded {
inline constexpr char ${constant}[] = R\"glsl(${text})glsl\";
}
")
