#pragma once

#include <Eigen/Core>
#include <jni.h>

#include "viewer/bridge/Arrays.h"

namespace util::jni {

/// The square matrices of AngleUtils, which alone are row-major in Java.
template <int N>
using RowMajor = Eigen::Matrix<float, N, N, Eigen::RowMajor>;

template <int N>
RowMajor<N> toRowMajor(JNIEnv* env, jfloatArray array) {
  return RowMajor<N>(toFloats<N * N>(env, array).data());
}

template <int N>
void writeRowMajor(JNIEnv* env, jfloatArray array, const RowMajor<N>& matrix) {
  writeArray(env, array, {matrix.data(), N * N});
}

}  // namespace util::jni
