/*
 * Converts rotations between quaternions, matrices and Euler angles held in Java float arrays.
 * Quaternions are stored with w first and matrices row by row, as 3x3 or 4x4. The two templates do
 * the quaternion work for both sizes, and the results are written into arrays that the caller
 * supplies.
 */
#include "com_quelm_util_AngleUtils.h"
#include "ostrium/geom/QuaternionPose.h"
#include "ostrium/geom/Transform.h"
#include "viewer/bridge/Export.h"
#include "viewer/bridge/RowMajor.h"

using namespace zembrit::geom;

namespace {

// Converts into the upper-left 3x3 of an NxN matrix and leaves the other elements alone.
template <int N>
void quaternionToMatrix(JNIEnv* env, jfloatArray quaternion, jfloatArray matrix) {
  const auto [w, x, y, z] = toFloats<4>(env, quaternion);
  const QuaternionPose pose = QuaternionPoseWXYZ{w, x, y, z};
  // Reading the old matrix first is what preserves the rest of it, since all N x N elements are
  // written back below. In a 4x4 matrix that is the last row and the last column.
  RowMajor<N> result = toRowMajor<N>(env, matrix);
  result.template topLeftCorner<3, 3>() = pose.toMatrix().topLeftCorner<3, 3>();
  writeRowMajor<N>(env, matrix, result);
}

template <int N>
void matrixToQuaternion(JNIEnv* env, jfloatArray matrix, jfloatArray quaternion) {
  // The named type makes Eigen copy the block. With auto, the variable would refer to a temporary
  // matrix that is gone after this line.
  const Eigen::Matrix3f rotation = toRowMajor<N>(env, matrix).template topLeftCorner<3, 3>();
  const QuaternionPose pose = QuaternionPose(rigidTransform(rotation)).normalized();
  writeArray(env, quaternion, std::array{pose.qw, pose.qx, pose.qy, pose.qz});
}

// The transpose of a rotation is the rotation by the opposite angle, so 30 degrees transposed is
// built as -30 degrees. The angle is picked by axis and not by its place in the product.
Eigen::Matrix3f eulerFactor(const std::array<float, 3>& angles, jint axis, jboolean transpose) {
  // Has to come before the lookup, because the axis is also the index into the three angles.
  if (axis < 0 || axis > 2) throwLoggedRuntimeError("AngleUtils: an axis must be 0, 1 or 2");
  return axisRotation(static_cast<Axis>(axis), transpose ? -angles[axis] : angles[axis]);
}

}  // namespace

JNIEXPORT void JNICALL Java_com_quelm_util_AngleUtils_quatToRotMatrix(JNIEnv* env, jclass,
                                                                      jfloatArray quaternion,
                                                                      jfloatArray matrix) {
  guarded(env, [&] { quaternionToMatrix<3>(env, quaternion, matrix); });
}

JNIEXPORT void JNICALL Java_com_quelm_util_AngleUtils_quatToTransfMatrix(JNIEnv* env, jclass,
                                                                         jfloatArray quaternion,
                                                                         jfloatArray matrix) {
  guarded(env, [&] { quaternionToMatrix<4>(env, quaternion, matrix); });
}

JNIEXPORT void JNICALL Java_com_quelm_util_AngleUtils_rotMatrixToQuat(JNIEnv* env, jclass,
                                                                      jfloatArray matrix,
                                                                      jfloatArray quaternion) {
  guarded(env, [&] { matrixToQuaternion<3>(env, matrix, quaternion); });
}

JNIEXPORT void JNICALL Java_com_quelm_util_AngleUtils_transfMatrixToQuat(JNIEnv* env, jclass,
                                                                         jfloatArray matrix,
                                                                         jfloatArray quaternion) {
  guarded(env, [&] { matrixToQuaternion<4>(env, matrix, quaternion); });
}

JNIEXPORT void JNICALL Java_com_quelm_util_AngleUtils_eulerToTransformationMatrix(
    JNIEnv* env, jclass, jfloatArray angles, jint first, jint second, jint third,
    jboolean transposeFirst, jboolean transposeSecond, jboolean transposeThird,
    jfloatArray matrix) {
  guarded(env, [&] {
    const auto xyz = toFloats<3>(env, angles);
    // With the axes 2, 1, 0 this is R2 * R1 * R0, built from angles[2], angles[1] and angles[0]. A
    // column vector is turned by the third factor first.
    const Eigen::Matrix3f rotation = eulerFactor(xyz, first, transposeFirst) *
                                     eulerFactor(xyz, second, transposeSecond) *
                                     eulerFactor(xyz, third, transposeThird);
    // Unlike quaternionToMatrix, this replaces the whole matrix, so its old contents do not
    // matter.
    writeRowMajor<4>(env, matrix, rigidTransform(rotation));
  });
}
