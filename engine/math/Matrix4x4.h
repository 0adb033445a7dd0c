/*
 * Declares the matrix that carries transforms and projections, built by the static factories and
 * combined with the product operator.
 */
#pragma once

#include <array>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

/// Column-major 4x4, as GL expects it: m[col * 4 + row].
struct Matrix4x4 {
    // Starts as identity, which Identity() relies on when it returns {}.
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4x4 Identity() { return {}; }
    static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float near, float far);
    static Matrix4x4 Perspective(float fovDegrees, float aspect, float near, float far);

    // Swaps row and column into storage order: At(0, 3) is m[12], the x translation.
    float& At(int row, int col) { return m[col * 4 + row]; }
    float At(int row, int col) const { return m[col * 4 + row]; }

    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector3 MultiplyPoint(Vector3 p) const;
    Vector3 MultiplyVector(Vector3 v) const;
    /// Returns identity for a singular matrix.
    Matrix4x4 Inverse() const;
};

}  // namespace engine
