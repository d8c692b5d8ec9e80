#include "trevik/estim/homogr/HomographyErrorFunctor.h"

namespace zembrit::estim::homogr {
namespace {

/// The Sampson error e' S^-1 e of (x, y) -> (u, v), where e holds the two algebraic errors, J their
/// derivatives by (x, y, u, v), and S = J J'.
template <typename T>
class SampsonError {
 public:
  SampsonError(const Eigen::VectorX<T>& p, const Correspondences& data, int index)
      : x_(data.queryPoints[index].x()),
        y_(data.queryPoints[index].y()),
        u_(data.referencePoints[index].x()),
        v_(data.referencePoints[index].y()) {
    const T w = p[6] * x_ + p[7] * y_ + p[8];
    e_ = {u_ * w - (p[0] * x_ + p[1] * y_ + p[2]), v_ * w - (p[3] * x_ + p[4] * y_ + p[5])};
    J_ << p[6] * u_ - p[0], p[7] * u_ - p[1], w, 0,  //
        p[6] * v_ - p[3], p[7] * v_ - p[4], 0, w;
    const Eigen::Matrix2<T> S = J_ * J_.transpose();
    const Eigen::Matrix2<T> adjugate{{S(1, 1), -S(0, 1)}, {-S(0, 1), S(0, 0)}};
    z_ = adjugate * e_ * (1 / (S(0, 0) * S(1, 1) - S(0, 1) * S(0, 1)));
  }

  T value() const { return e_.dot(z_); }

  // With z = S^-1 e and g = J' z, the derivative by a parameter is 2 z' (de - dJ g).
  Eigen::Matrix<T, 1, 9> gradient() const {
    const Eigen::Vector4<T> g = J_.transpose() * z_;
    const Eigen::RowVector3<T> query(x_, y_, 1);
    const Eigen::RowVector3<T> corrected(x_ - g[0], y_ - g[1], 1);
    Eigen::Matrix<T, 1, 9> half;
    half.template segment<3>(0) = -z_[0] * corrected;
    half.template segment<3>(3) = -z_[1] * corrected;
    half.template segment<3>(6) =
        (z_[0] * u_ + z_[1] * v_) * corrected - (z_[0] * g[2] + z_[1] * g[3]) * query;
    return 2 * half;
  }

 private:
  T x_, y_, u_, v_;
  Eigen::Vector2<T> e_;
  Eigen::Matrix<T, 2, 4> J_;
  Eigen::Vector2<T> z_;
};

}  // namespace

template <typename T>
int HomographyErrorFunctor<T>::operator()(const Eigen::VectorX<T>& parameters,
                                          Eigen::VectorX<T>& residuals) const {
  residuals.resize(values());
  for (int k = 0; k < values(); ++k) {
    residuals[k] = SampsonError(parameters, correspondences_, inliers_[k].first).value();
  }
  return 0;
}

template <typename T>
int HomographyErrorFunctor<T>::df(const Eigen::VectorX<T>& parameters,
                                  Eigen::MatrixX<T>& jacobian) const {
  jacobian.resize(values(), inputs());
  for (int k = 0; k < values(); ++k) {
    jacobian.row(k) = SampsonError(parameters, correspondences_, inliers_[k].first).gradient();
  }
  return 0;
}

template class HomographyErrorFunctor<float>;
template class HomographyErrorFunctor<double>;

}  // namespace zembrit::estim::homogr
