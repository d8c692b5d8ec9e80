// The vertex stage of everything that the engine draws. GenericShaderOptions sets the defines.

#ifdef ENABLE_PROJECTION_MODELVIEW
uniform highp mat4 uniProjectionModelView;
#endif
uniform highp mat4 uniModelView;
uniform highp mat4 uniProjectionMatrix;

#ifdef ENABLE_BILLBOARD
uniform highp vec4 uniBillboardSize;
#endif

#ifdef ENABLE_VERTEX_ARRAY
attribute highp vec3 in_Vertex;
#endif

#if defined(ENABLE_TEXCOORD_ARRAY) || defined(ENABLE_BILLBOARD)
attribute mediump vec2 in_TexCoord;
#endif

#if defined(ENABLE_TEXTURE2D_0) && !defined(ENABLE_POINT_SPRITES)
varying mediump vec2 varTexCoord0;
#endif

#ifdef ENABLE_NORMAL_ARRAY
attribute mediump vec3 in_Normal;
uniform highp mat3 uniNormalMatrix;
#endif

#ifdef ENABLE_UNIFORM_MATERIAL
uniform lowp vec4 uniMaterialAmbient;
uniform lowp vec4 uniMaterialDiffuse;
uniform lowp vec4 uniMaterialSpecular;
uniform mediump float uniMaterialShininess;
#endif

#ifdef ENABLE_POINT_SPRITES
uniform mediump float uniPointSize;
#endif

#ifdef ENABLE_PER_VERTEX_POINT_SIZE
attribute mediump float attPointSize;
#endif

#ifdef ENABLE_TEXTURE_MATRIX
uniform highp mat4 uniTextureMatrix;
#endif

#ifdef ENABLE_PER_VERTEX_TEXTURE_MATRIX
attribute mediump mat4 attTextureMatrix;
varying mediump mat4 varTextureMatrix;
#endif

#ifdef ENABLE_PER_VERTEX_LIGHTING
varying lowp vec4 varLight;
#endif

#if defined(ENABLE_PER_VERTEX_LIGHTING) && defined(ENABLE_LIGHT0)
uniform lowp vec4 uniLight0Ambient;
uniform lowp vec4 uniLight0Diffuse;
uniform lowp vec4 uniLight0Specular;
uniform highp vec4 uniLight0Position;  // In eye space; w is the radius of a point light.

// 1 within the radius, then the inverse square, shifted to reach 0 where 8 bits show no more.
float attenuation(float lightDistance, float radius) {
  const float cutoff = 1.0 / 255.0;
  float radii = max(lightDistance - radius, 0.0) / radius + 1.0;
  return max((1.0 / (radii * radii) - cutoff) / (1.0 - cutoff), 0.0);
}

// Blinn-Phong. Alpha is summed like the colours, so it can exceed the material's.
vec4 light0() {
  vec3 normal = uniNormalMatrix * in_Normal;
#ifdef ENABLE_UNIFORM_NORMALIZE_NORMALS
  normal = normalize(normal);
#endif
  vec3 eye = (uniModelView * vec4(in_Vertex, 1.0)).xyz;

#ifdef LIGHT0_POINT
  vec3 toLight = uniLight0Position.xyz - eye;
  float strength = attenuation(length(toLight), uniLight0Position.w);
#else
  vec3 toLight = uniLight0Position.xyz;
  float strength = 1.0;
#endif
  toLight = normalize(toLight);

  float lambert = max(dot(normal, toLight), 0.0);
  vec3 halfway = normalize(toLight - normalize(eye));
  // pow(0, 0) is undefined.
  float specular = pow(max(dot(halfway, normal), 0.0001), uniMaterialShininess);
  vec4 light = uniLight0Ambient * uniMaterialAmbient +
               uniLight0Diffuse * uniMaterialDiffuse * (lambert * strength) +
               uniLight0Specular * uniMaterialSpecular * (specular * strength);
  return min(light, 1.0);
}
#endif

vec3 objectPosition() {
#if defined(ENABLE_BILLBOARD)
  // The rows of the model-view are the viewer's axes in object space.
  vec3 right = normalize(vec3(uniModelView[0].x, uniModelView[1].x, uniModelView[2].x));
  vec3 up = normalize(vec3(uniModelView[0].y, uniModelView[1].y, uniModelView[2].y));
  vec2 offset = (2.0 * in_TexCoord - 1.0) * vec2(1.0, -1.0) * uniBillboardSize.xy;
  return offset.x * right + offset.y * up;
#elif defined(ENABLE_VERTEX_ARRAY)
  return in_Vertex;
#else
  return vec3(0.0);
#endif
}

void main() {
#ifdef ENABLE_PROJECTION_MODELVIEW
  gl_Position = uniProjectionModelView * vec4(objectPosition(), 1.0);
#else
  gl_Position = vec4(objectPosition(), 1.0);
#endif

#if defined(ENABLE_POINT_SPRITES) && defined(ENABLE_PER_VERTEX_POINT_SIZE)
  gl_PointSize = attPointSize;
#elif defined(ENABLE_POINT_SPRITES)
  gl_PointSize = uniPointSize;
#elif defined(ENABLE_TEXTURE2D_0) && defined(ENABLE_TEXCOORD_ARRAY)
#if defined(ENABLE_TEXTURE_MATRIX) && !defined(ENABLE_PER_VERTEX_TEXTURE_MATRIX)
  varTexCoord0 = (uniTextureMatrix * vec4(in_TexCoord, 0.0, 1.0)).st;
#else
  varTexCoord0 = in_TexCoord;
#endif
#endif

#ifdef ENABLE_PER_VERTEX_TEXTURE_MATRIX
  varTextureMatrix = uniTextureMatrix * attTextureMatrix;
#endif

#if defined(ENABLE_PER_VERTEX_LIGHTING) && defined(ENABLE_LIGHT0)
  varLight = light0();
#endif
}
