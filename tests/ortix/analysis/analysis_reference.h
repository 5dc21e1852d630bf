#pragma once

// An independent weighted least-squares solution of a station, for the analysis tests: the
// observation functions written with atan2 and hypot, their derivatives taken by central
// differences (not from formulas), the full normal equations of north, east and orientation
// solved by Gaussian elimination, iterated until the correction is below a nanometre, and the
// whole cofactor matrix of the residuals Qvv = P^-1 - A·N^-1·Aᵀ formed as an n x n matrix.

#include "ortix/adjustment/observations.h"
#include "tests/ortix/adjustment/adjustment_network.h"

#include <cmath>
#include <cstddef>
#include <optional>
#include <vector>

namespace ortix::testref {

// One observation as the reference sees it: residuals in cc (angles) or mm (sides).
struct Obs {
    ObservationKind kind;
    double north, east;  // of the known point, m
    double value;        // gon or m
    double sigma;        // cc or mm
};

struct Result {
    double north = 0, east = 0, z = 0;
    int dof = 0;
    double sumPvv = 0;
    double m0 = 0;
    std::vector<std::vector<double>> qxx;  // u x u
    std::vector<double> v;                 // cc or mm
    std::vector<double> r;                 // p·Qvv(i, i)
};

// The observations of the known points in the order of the analysis' survey: point by point,
// direction, bearing, side.
inline std::vector<Obs> ObservationsOf(const std::vector<KnownPoint>& points, double sigmaDirCc,
                                       double sigmaBearingCc, double sideMm, double sidePpm) {
    std::vector<Obs> out;
    for (const KnownPoint& p : points) {
        if (p.direction != 0) {
            out.push_back({ObservationKind::Direction, p.north, p.east, p.direction, sigmaDirCc});
        }
        if (p.exteriorBearing != 0) {
            out.push_back(
                {ObservationKind::Bearing, p.north, p.east, p.exteriorBearing, sigmaBearingCc});
        }
        if (p.side != 0) {
            out.push_back(
                {ObservationKind::Side, p.north, p.east, p.side, sideMm + sidePpm * p.side / 1000});
        }
    }
    return out;
}

// Computed minus observed at (north, east, z), in cc or mm.
inline double Misclosure(const Obs& o, double north, double east, double z) {
    switch (o.kind) {
        case ObservationKind::Direction:
            return testnet::Wrap(testnet::BearingGon(north, east, o.north, o.east) - z - o.value) *
                   1e4;
        case ObservationKind::Bearing:
            return testnet::Wrap(testnet::BearingGon(o.north, o.east, north, east) - o.value) * 1e4;
        case ObservationKind::Side:
            return (std::hypot(o.north - north, o.east - east) - o.value) * 1e3;
    }
    return 0;
}

// Solves M·X = B for every column of B by Gauss-Jordan elimination with partial pivoting.
inline std::vector<std::vector<double>> SolveDense(std::vector<std::vector<double>> m,
                                                   std::vector<std::vector<double>> b) {
    const std::size_t n = m.size();
    for (std::size_t k = 0; k < n; ++k) {
        std::size_t pivot = k;
        for (std::size_t i = k + 1; i < n; ++i) {
            if (std::fabs(m[i][k]) > std::fabs(m[pivot][k])) {
                pivot = i;
            }
        }
        std::swap(m[k], m[pivot]);
        std::swap(b[k], b[pivot]);
        for (std::size_t i = 0; i < n; ++i) {
            if (i == k) {
                continue;
            }
            const double f = m[i][k] / m[k][k];
            for (std::size_t j = 0; j < n; ++j) {
                m[i][j] -= f * m[k][j];
            }
            for (std::size_t j = 0; j < b[i].size(); ++j) {
                b[i][j] -= f * b[k][j];
            }
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        for (double& x : b[i]) {
            x /= m[i][i];
        }
    }
    return b;
}

// The adjustment of the observations from (north0, east0); nullopt when it has no degree of
// freedom. The orientation is an unknown when there is a direction.
inline std::optional<Result> Solve(const std::vector<Obs>& obs, double north0, double east0) {
    bool dir = false;
    for (const Obs& o : obs) {
        dir = dir || o.kind == ObservationKind::Direction;
    }
    const std::size_t u = dir ? 3 : 2;
    const std::size_t n = obs.size();
    if (n <= u) {
        return std::nullopt;
    }
    double x[3] = {north0, east0, 0};
    if (dir) {
        for (const Obs& o : obs) {
            if (o.kind == ObservationKind::Direction) {
                x[2] = testnet::BearingGon(north0, east0, o.north, o.east) - o.value;
                break;
            }
        }
    }
    // Steps of the central differences: 1 mm, 1 cc.
    const double h[3] = {1e-3, 1e-3, 1e-4};
    std::vector<std::vector<double>> a(n, std::vector<double>(u));
    std::vector<double> l(n);
    std::vector<double> p(n);
    std::vector<std::vector<double>> q;
    std::vector<double> dx(u);
    for (int it = 0; it < 100; ++it) {
        for (std::size_t i = 0; i < n; ++i) {
            l[i] = Misclosure(obs[i], x[0], x[1], x[2]);
            p[i] = 1 / (obs[i].sigma * obs[i].sigma);
            for (std::size_t j = 0; j < u; ++j) {
                double up[3] = {x[0], x[1], x[2]};
                double down[3] = {x[0], x[1], x[2]};
                up[j] += h[j];
                down[j] -= h[j];
                // Per metre for north and east, per cc for the orientation.
                const double step = j < 2 ? 2 * h[j] : 2 * h[j] * 1e4;
                a[i][j] = (Misclosure(obs[i], up[0], up[1], up[2]) -
                           Misclosure(obs[i], down[0], down[1], down[2])) /
                          step;
            }
        }
        std::vector<std::vector<double>> nm(u, std::vector<double>(u, 0));
        std::vector<std::vector<double>> rhs(u, std::vector<double>(1 + u, 0));
        for (std::size_t i = 0; i < n; ++i) {
            for (std::size_t j = 0; j < u; ++j) {
                for (std::size_t k = 0; k < u; ++k) {
                    nm[j][k] += p[i] * a[i][j] * a[i][k];
                }
                rhs[j][0] -= p[i] * a[i][j] * l[i];
            }
        }
        for (std::size_t j = 0; j < u; ++j) {
            rhs[j][1 + j] = 1;
        }
        const auto sol = SolveDense(nm, rhs);
        q.assign(u, std::vector<double>(u));
        for (std::size_t j = 0; j < u; ++j) {
            dx[j] = sol[j][0];
            for (std::size_t k = 0; k < u; ++k) {
                q[j][k] = sol[j][1 + k];
            }
        }
        x[0] += dx[0];
        x[1] += dx[1];
        if (dir) {
            x[2] += dx[2] / 1e4;
        }
        if (std::hypot(dx[0], dx[1]) < 1e-9) {
            break;
        }
    }
    Result res;
    res.north = x[0];
    res.east = x[1];
    res.z = dir ? std::fmod(x[2] + 800, 400) : 0;
    res.dof = static_cast<int>(n - u);
    res.qxx = q;
    res.v.resize(n);
    res.r.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        // At convergence the misclosures at the adjusted point are the residuals.
        res.v[i] = Misclosure(obs[i], x[0], x[1], x[2]);
        res.sumPvv += p[i] * res.v[i] * res.v[i];
    }
    // Qvv = P^-1 - A·Q·Aᵀ, whole, then its diagonal.
    std::vector<std::vector<double>> qvv(n, std::vector<double>(n));
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t k = 0; k < n; ++k) {
            double aqa = 0;
            for (std::size_t j = 0; j < u; ++j) {
                for (std::size_t m = 0; m < u; ++m) {
                    aqa += a[i][j] * q[j][m] * a[k][m];
                }
            }
            qvv[i][k] = (i == k ? 1 / p[i] : 0) - aqa;
        }
        res.r[i] = p[i] * qvv[i][i];
    }
    res.m0 = std::sqrt(res.sumPvv / res.dof);
    return res;
}

// The observations without the i-th.
inline std::vector<Obs> Without(const std::vector<Obs>& obs, std::size_t i) {
    std::vector<Obs> out = obs;
    out.erase(out.begin() + static_cast<std::ptrdiff_t>(i));
    return out;
}

}  // namespace ortix::testref
