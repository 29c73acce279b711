#!/usr/bin/python3
"""Fits the entropy-scaling transport correlation of the Lennard-Jones fluid and writes the
coefficients the library compiles in: src/fdravel/transport/entropy_scaling_coefficients.cpp.

The correlation, one per potential (its reference equation: thol for lj-full, ljts for lj-ts),
gives Y = eta*, lambda* and rho* D* from the residual entropy s = -s_r of the equation:

    Y = Y0(T) (rho b / s)^(2/3) exp(G(s, T)),   b = B2 + T dB2/dT,
    G = sum_{i=1..n} a_i s^i + sum_j T^(-p_j) sum_{i=1..k} c_ji s^i.

Y0 is the dilute gas (Chapman-Enskog, first approximation). In macroscopic Rosenfeld units
(eta+ = eta rho^(-2/3) T^(-1/2), the same for lambda, D+ = D rho^(1/3) T^(-1/2)) this reads
Y+ = Y0+ exp(G) with the dilute part Y0+ = Y0 T^(-1/2) (b/s)^(2/3): the second virial
coefficient bridges the density of the gas to the entropy, s = rho b + O(rho^2), so that Y
reaches the dilute gas exactly as rho -> 0. G is smooth in s; its temperature term acts only
on the low orders in s.

Fit: the training rows of data/transport/ only, and among them the states that the standing of
the reference equation calls stable vapour, liquid or supercritical; residuals ln(Y/Y_MD)
weighted by Y_MD/std (std no less than 2 % of the value), made robust by a Huber weight
(iteratively reweighted least squares, 30 iterations, threshold 0.7 weighted units). For the
truncated fluid, D at T* >= 6 and rho* <= 0.61 is left out (see data/transport/README.md); for
lambda, the rows near the critical point (near_critical.h), whose critical enhancement the form
does not have.
The form of each property (the orders n and k, the exponents p_j) is chosen by cross-validation
on the same rows (CANDIDATE_FORMS).

The dilute gas: Kim and Monroe (2014) for the full potential; for the truncated one, the
library's compiled table of its collision integrals (src/fdravel/transport/collision_tables.cpp),
read and evaluated here as the library evaluates it, or, in a tree without that table, the same
integrals by quadrature over the deflection angle in this script.

Deterministic: the same data and module give the same file, byte for byte. --check runs the
fit twice in separate processes and compares the two outputs with each other and with the
file in the tree (a few seconds; some minutes in a tree without the library's table).

NumPy is needed, SciPy only for the quadrature. Usage (from the top of the tree, after building
the Python module):
    PYTHONPATH=build/python/module /usr/bin/python3 tools/fit-transport.py [--check] [--output FILE]
"""
import argparse
import filecmp
import math
import os
import subprocess
import sys
import tempfile

import numpy as np

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
DATA = os.path.join(ROOT, 'data', 'transport')
OUTPUT = os.path.join(ROOT, 'src', 'fdravel', 'transport', 'entropy_scaling_coefficients.cpp')

try:
    import fdravel
except ImportError:
    sys.exit('fit-transport: cannot import the Python module fdravel; build it '
             '(cmake -S . -B build -DFDRAVEL_MODULE_ONLY=ON && cmake --build build) and set '
             'PYTHONPATH=build/python/module')

# The forms a property may take: the highest power of s in the temperature-independent sum (n),
# in the temperature term (k), and the exponents p_j of its functions T^(-p_j). Each property
# of each potential takes the one that predicts the training rows best in a 10-fold
# cross-validation (mean |z| of the rows left out), among those whose property is monotonic
# in density along the supercritical isotherms of SHAPE_TEMPERATURES up to the solid (eta and
# lambda rising, D falling).
CANDIDATE_FORMS = [dict(n=n, k=4, exponents=e)
                   for e in ((1.0, 2.0), (1.0, 3.0), (0.5, 1.0), (0.5, 2.0)) for n in (5, 6, 7)]
FOLDS = 10
# The critical points of the potentials from simulation and the neighbourhood where lambda has a
# critical enhancement that the form lacks: the rows there are left out of the fit of lambda.
# The same as src/fdravel/transport/near_critical.h. (The enhancement of eta is weak and
# confined much closer to the critical point.)
CRITICAL_POINTS = {'thol': (1.3120, 0.316), 'ljts': (1.0779, 0.3190)}
NEAR_CRITICAL = (0.05, 0.3)
SHAPE_TEMPERATURES = (1.5, 2.0, 3.0, 5.0, 10.0)
SHAPE_DENSITIES = np.arange(1, 241) * 0.005
STD_FLOOR = 0.02
HUBER_THRESHOLD = 0.7  # the best of 0.5, 0.7, 1, 1.5, 3 in the cross-validation (full potential)
IRLS_ITERATIONS = 30

# ---------------------------------------------------------------------------------------------
# Data


def read_table(name):
    with open(os.path.join(DATA, name), encoding='utf-8') as f:
        lines = [line.strip() for line in f if line.strip() and not line.lstrip().startswith('#')]
    columns = lines[0].split(',')
    rows = [[float(x) for x in line.split(',')] for line in lines[1:]]
    return {c: np.array([r[i] for r in rows]) for i, c in enumerate(columns)}


# ---------------------------------------------------------------------------------------------
# The dilute gas

# Kim and Monroe, J. Comput. Phys. 273, 358 (2014): Omega(l,s)* = A + sum_k B_k/T^k + C_k ln(T)^k.
KIM_MONROE = {
    (1, 1): (-1.1036729, (2.6431984, 0.0060432255, -0.15158773, 0.054237938, -0.0090468682, 0.00061742007),
             (1.6690746, -0.69145890, 0.15502132, -0.020642189, 0.0015402077, -0.000049729535)),
    (2, 2): (-0.92032979, (2.3508044, 0.50110649, -0.47193769, 0.15806367, -0.026367184, 0.0018120118),
             (1.6330213, -0.69795156, 0.16096572, -0.022109440, 0.0017031434, -0.000056699986)),
}


def kim_monroe(l, T):
    A, B, C = KIM_MONROE[(l, l)]
    T = np.asarray(T, float)
    lnT = np.log(T)
    total = A + 0 * T
    for k in range(6):
        total = total + B[k] / T ** (k + 1) + C[k] * lnT ** (k + 1)
    return total


def lj(r):
    return 4.0 * (r ** -12 - r ** -6)


class TruncatedLennardJones:
    """u = 4 (r^-12 - r^-6) - u(rc) for r < rc, 0 beyond."""

    def __init__(self, rc):
        self.rc = rc
        self.shift = lj(rc)

    def u(self, r):
        return np.where(r < self.rc, lj(r) - self.shift, 0.0)


GAUSS_48 = np.polynomial.legendre.leggauss(48)
GAUSS_8 = np.polynomial.legendre.leggauss(8)


def closest_approach(pot, b, E):
    # The outermost root of 1 - b^2/r^2 - u(r)/E. SciPy is needed only here, in a tree without
    # the library's table.
    from scipy import optimize
    rs = np.geomspace(0.5, max(b + 1.0, pot.rc + 1.0), 3000)[::-1]
    F = 1.0 - (b / rs) ** 2 - pot.u(rs) / E
    i = int(np.argmax(F <= 0))
    f = lambda r: 1.0 - (b / r) ** 2 - float(pot.u(np.array(r))) / E
    return optimize.brentq(f, rs[i], rs[i - 1], xtol=1e-14, rtol=1e-14)


def deflection(pot, b, E):
    if b >= pot.rc:
        return 0.0
    r0 = closest_approach(pot, b, E)
    # chi = pi - 2 (b/r0) int_0^1 dy / sqrt(F(y)), y = r0/r; with y = 1 - t^2 the integrand is
    # smooth at the turning point; the cut-off (a kink in u) ends a panel.
    tc = math.sqrt(1.0 - r0 / pot.rc)
    x, w = GAUSS_48
    total = 0.0
    for a, c in ((0.0, tc), (tc, 1.0)):
        t = 0.5 * (c - a) * x + 0.5 * (c + a)
        y = 1.0 - t * t
        F = 1.0 - (b * y / r0) ** 2 - pot.u(r0 / y) / E
        total += np.sum(0.5 * (c - a) * w * 2 * t / np.sqrt(np.maximum(F, 1e-300)))
    return math.pi - 2.0 * (b / r0) * total


def cross_sections(pot, E):
    """Q^(1)* and Q^(2)* (reduced by hard spheres of unit diameter)."""
    edges = np.linspace(0.0, pot.rc, int(pot.rc * 16) + 1)
    x, w = GAUSS_8
    s1 = s2 = 0.0
    for a, c in zip(edges[:-1], edges[1:]):
        for bb, ww in zip(0.5 * (c - a) * x + 0.5 * (c + a), 0.5 * (c - a) * w):
            chi = deflection(pot, bb, E)
            s1 += ww * (1.0 - math.cos(chi)) * bb
            s2 += ww * (1.0 - math.cos(chi) ** 2) * bb
    return 2.0 * s1, 2.0 * s2 / (1.0 - 1.0 / 3.0)


class NumericalCollisionIntegrals:
    """Omega(1,1)* and Omega(2,2)* of a pair potential, from cross-sections on a grid in ln E."""

    def __init__(self, pot):
        self.lnE = np.linspace(math.log(0.02), math.log(200.0), 241)
        q = np.array([cross_sections(pot, math.exp(x)) for x in self.lnE])
        self.q1, self.q2 = q[:, 0], q[:, 1]

    def __call__(self, l, T):
        E = np.exp(self.lnE)
        q = self.q1 if l == 1 else self.q2
        out = []
        for t in np.atleast_1d(T):
            f = np.exp(-E / t) * E ** (l + 2) * q
            integral = np.sum(0.5 * (f[1:] + f[:-1]) * np.diff(self.lnE))
            out.append(integral / (math.factorial(l + 1) * t ** (l + 2)))
        return np.array(out)


def library_collision_table(key):
    """Omega(1,1)* and Omega(2,2)* from the library's compiled table of a potential
    (src/fdravel/transport/collision_tables.cpp, Chebyshev expansions in ln T*), evaluated as the
    library evaluates it; None when the tree has no such table."""
    path = os.path.join(ROOT, 'src', 'fdravel', 'transport', 'collision_tables.cpp')
    if not os.path.exists(path):
        return None
    text = open(path, encoding='utf-8').read()
    ident = key.replace('-', '_')
    start = text.find(f'kCoefficients_{ident}[] = {{')
    if start < 0:
        return None
    body = text[text.index('{', start) + 1:text.index('};', start)]
    coefficients = [float(x) for x in body.replace('\n', ' ').split(',') if x.strip()]
    line = next(l for l in text.splitlines() if l.strip().endswith(f'kCoefficients_{ident}}},'))
    fields = [f.strip() for f in line.strip().strip('{},').split(',')]
    tmin, tmax, pieces, degree = float(fields[1]), float(fields[2]), int(fields[3]), int(fields[4])

    def clenshaw(c, t):
        nxt = cur = 0.0
        for j in range(degree, 0, -1):
            nxt, cur = cur, 2 * t * cur - nxt + c[j]
        return t * cur - nxt + c[0]

    def omega(l, T):
        out = []
        lo, width = math.log(tmin), (math.log(tmax) - math.log(tmin)) / pieces
        for t in np.atleast_1d(T):
            position = (math.log(t) - lo) / width
            piece = min(pieces - 1, max(0, int(position)))
            x = min(1.0, max(-1.0, 2 * (position - piece) - 1))
            base = 2 * (degree + 1) * piece + (0 if l == 1 else degree + 1)
            out.append(clenshaw(coefficients[base:base + degree + 1], x))
        return np.array(out)

    return omega


def dilute(omega, prop, T):
    """eta0*, lambda0* or (rho D)0* of the first Chapman-Enskog approximation."""
    root = np.sqrt(np.asarray(T, float) / math.pi)
    if prop == 'eta':
        return 5.0 / 16.0 * root / omega(2, T)
    if prop == 'lambda':
        return 75.0 / 64.0 * root / omega(2, T)
    return 3.0 / 8.0 * root / omega(1, T)


# ---------------------------------------------------------------------------------------------
# Thermodynamics from the reference equation


def thermodynamics(eos, T, rho):
    props = fdravel.props(eos, T, rho)
    standing = fdravel.standing(eos, T, rho)
    # B2 + T dB2/dT from B2 by a central difference (the library uses the exact derivative;
    # the two differ by about 1e-9 relative).
    h = 1e-4
    zero = 0.0 * T
    B2 = np.array(fdravel.props(eos, T, zero)['B2'])
    dB2 = (np.array(fdravel.props(eos, T * (1 + h), zero)['B2'])
           - np.array(fdravel.props(eos, T * (1 - h), zero)['B2'])) / (2 * h * T)
    stable = ((np.array(standing['stability']) == 'stable')
              & np.isin(np.array(standing['phase']), ['vapour', 'liquid', 'supercritical']))
    return dict(s=-np.array(props['s_r']), b=B2 + T * dB2, stable=stable)


# ---------------------------------------------------------------------------------------------
# The fit


def design(s, T, form):
    columns = [s ** i for i in range(1, form['n'] + 1)]
    for p in form['exponents']:
        for i in range(1, form['k'] + 1):
            columns.append(T ** -p * s ** i)
    return np.array(columns).T


def solve(X, r, w0):
    """Huber-weighted least squares by iteratively reweighted least squares."""
    w = w0.copy()
    for _ in range(IRLS_ITERATIONS):
        coef = np.linalg.lstsq(X * w[:, None], r * w, rcond=None)[0]
        z = (X @ coef - r) * w0
        w = w0 * np.sqrt(np.where(np.abs(z) <= HUBER_THRESHOLD, 1.0, HUBER_THRESHOLD / np.abs(z)))
    return coef


def split(coef, form):
    n, k = form['n'], form['k']
    return dict(a=coef[:n], c=[coef[n + j * k:n + (j + 1) * k] for j in range(len(form['exponents']))])


def exponent(coef, form, s, T):
    return design(s, T, form) @ np.concatenate([coef['a']] + list(coef['c']))


class Fit:
    """The rows of one property of one potential that the fit uses."""

    def __init__(self, T, rho, Y, std, th, Y0):
        keep = th['stable']
        self.T, self.rho, self.Y, self.std = T[keep], rho[keep], Y[keep], std[keep]
        self.s, self.b = th['s'][keep], th['b'][keep]
        self.base = Y0[keep] * (self.rho * self.b / self.s) ** (2.0 / 3.0)
        self.r = np.log(self.Y / self.base)
        self.w0 = 1.0 / np.maximum(self.std / self.Y, STD_FLOOR)

    def coefficients(self, form, rows=None):
        rows = np.arange(len(self.Y)) if rows is None else rows
        X = design(self.s[rows], self.T[rows], form)
        return split(solve(X, self.r[rows], self.w0[rows]), form)

    def cross_validation(self, form):
        """The mean |z| of every row, predicted by the fit to the other folds."""
        z = np.empty(len(self.Y))
        everything = np.arange(len(self.Y))
        for f in range(FOLDS):
            out = everything[f::FOLDS]
            coef = self.coefficients(form, np.setdiff1d(everything, out))
            pred = self.base[out] * np.exp(exponent(coef, form, self.s[out], self.T[out]))
            z[out] = (pred - self.Y[out]) / self.std[out]
        return float(np.mean(np.abs(z)))


def monotonic(eos, prop, coef, form, omega):
    """Whether the property is monotonic in density along the supercritical isotherms, from the
    dilute gas up to the solid (or the end of SHAPE_DENSITIES)."""
    for T in SHAPE_TEMPERATURES:
        rho = SHAPE_DENSITIES
        Ts = np.full_like(rho, T)
        phase = np.array(fdravel.standing(eos, Ts, rho)['phase'])
        keep = phase != 'solid'
        th = thermodynamics(eos, Ts[keep], rho[keep])
        Y = dilute(omega, prop, Ts[keep]) * (rho[keep] * th['b'] / th['s']) ** (2.0 / 3.0) * np.exp(
            exponent(coef, form, th['s'], Ts[keep]))
        if prop == 'D':
            Y = -Y / rho[keep]  # D falls
        if not np.all(np.diff(Y) > 0):
            return False
    return True


def fit_potential(eos, sets, omega):
    """sets: property -> (T, rho, Y, std, keep) with Y = eta, lambda or rho D."""
    result = {}
    Tc, rhoc = CRITICAL_POINTS[eos]
    for prop, (T, rho, Y, std, extra) in sets.items():
        th = thermodynamics(eos, T, rho)
        th['stable'] &= extra
        if prop == 'lambda':
            th['stable'] &= ~((np.abs(T / Tc - 1) < NEAR_CRITICAL[0]) & (np.abs(rho / rhoc - 1) < NEAR_CRITICAL[1]))
        rows = Fit(T, rho, Y, std, th, dilute(omega, prop, T))
        scored = sorted((rows.cross_validation(form), i) for i, form in enumerate(CANDIDATE_FORMS))
        for score, i in scored:
            form = CANDIDATE_FORMS[i]
            coef = rows.coefficients(form)
            if monotonic(eos, prop, coef, form, omega):
                break
        else:
            sys.exit(f'fit-transport: no form of {prop} ({eos}) is monotonic in density')
        pred = rows.base * np.exp(exponent(coef, form, rows.s, rows.T))
        dev = pred / rows.Y - 1
        z = (pred - rows.Y) / rows.std
        print(f'  {eos} {prop}: n = {form["n"]}, k = {form["k"]}, T^-{form["exponents"]}; '
              f'cross-validation mean |z| {score:.3f}; {len(rows.Y)} rows, AAD {100 * np.mean(np.abs(dev)):.2f} %, '
              f'mean |z| {np.mean(np.abs(z)):.2f}', file=sys.stderr)
        coef.update(form=form, T=rows.T, s=rows.s, rows=len(rows.Y), cv=score)
        result[prop] = coef
    return result


# ---------------------------------------------------------------------------------------------
# Output


def number(x):
    return '%.17g' % x


# The fixed sizes of EntropyScalingTerms (entropy_scaling_coefficients.h); unused places are 0.
MAX_N, MAX_K, MAX_EXPONENTS = 7, 4, 2


def padded(values, size):
    assert len(values) <= size
    return list(values) + [0.0] * (size - len(values))


def terms_text(name, coef, form):
    assert len(form['exponents']) == MAX_EXPONENTS
    out = [f'constexpr EntropyScalingTerms {name} = {{']
    out.append('    {' + ', '.join(number(x) for x in padded(coef['a'], MAX_N)) + '},')
    out.append('    {' + ', '.join(number(p) for p in form['exponents']) + '},')
    out.append('    {{')
    for c in coef['c']:
        out.append('        {' + ', '.join(number(x) for x in padded(c, MAX_K)) + '},')
    out.append('    }},')
    out.append('};')
    return out


def range_of(coefs):
    Tmin = max(float(np.min(c['T'])) for c in coefs.values())
    Tmax = min(float(np.max(c['T'])) for c in coefs.values())
    smax = min(float(np.max(c['s'])) for c in coefs.values())
    return Tmin, Tmax, smax


def source_text(potentials):
    lines = [
        '// Generated by tools/fit-transport.py from data/transport/; do not edit. Regenerate:',
        '//   PYTHONPATH=build/python/module /usr/bin/python3 tools/fit-transport.py',
        '// The coefficients of the entropy-scaling correlation of this program',
        '// (entropy_scaling.h), one set per potential, fitted to the rows named below. The range',
        '// is that of the fitted states: the highest of the three lowest temperatures, the lowest',
        '// of the highest, the lowest of the highest s = -s_r.',
        '#include "fdravel/transport/entropy_scaling_coefficients.h"',
        '',
        'namespace fdravel::transport {',
        'namespace {',
        '',
    ]
    names = {'eta': 'Eta', 'lambda': 'Lambda', 'D': 'RhoD'}
    for ident, label, files, coefs in potentials:
        lines.append(f'// {label}: {files}.')
        for prop in ('eta', 'lambda', 'D'):
            c = coefs[prop]
            lines.append(f'// {prop}: {c["rows"]} rows; n = {c["form"]["n"]}, k = {c["form"]["k"]}; '
                         f'cross-validation mean |z| {c["cv"]:.3f}.')
            lines += terms_text(f'k{ident}{names[prop]}', c, c['form'])
        lines.append('')
    lines.append('}  // namespace')
    for ident, label, files, coefs in potentials:
        Tmin, Tmax, smax = range_of(coefs)
        lines.append('')
        lines.append(f'const EntropyScalingCoefficients k{ident}EntropyScaling = {{')
        lines.append(f'    k{ident}Eta, k{ident}Lambda, k{ident}RhoD, {number(Tmin)}, {number(Tmax)}, {number(smax)}}};')
    lines.append('')
    lines.append('}  // namespace fdravel::transport')
    return '\n'.join(lines) + '\n'


def run(output):
    print('fit-transport: full potential (thol, Kim and Monroe)', file=sys.stderr)
    full_sets = {}
    for prop in ('eta', 'lambda', 'D'):
        t = read_table(f'lj_{prop}_train.csv')
        T, rho, y, std = t['T'], t['rho'], t[prop], t[prop + '_std']
        if prop == 'D':
            y, std = rho * y, rho * std
        full_sets[prop] = (T, rho, y, std, np.ones_like(T, bool))
    full = fit_potential('thol', full_sets, kim_monroe)

    omega_ts = library_collision_table('lj-ts')
    print('fit-transport: truncated potential (ljts, collision integrals from '
          + ('the library\'s table)' if omega_ts else 'quadrature here)'), file=sys.stderr)
    if omega_ts is None:
        omega_ts = NumericalCollisionIntegrals(TruncatedLennardJones(2.5))
    t = read_table('ljts_lautenschlaeger2019.csv')
    T, rho = t['T'], t['rho']
    everything = np.ones_like(T, bool)
    caution = (T >= 6.0) & (rho <= 0.61)
    ts_sets = {
        'eta': (T, rho, t['eta'], t['eta_std'], everything),
        'lambda': (T, rho, t['lambda'], t['lambda_std'], everything),
        'D': (T, rho, rho * t['D'], rho * t['D_std'], ~caution),
    }
    ts = fit_potential('ljts', ts_sets, omega_ts)

    text = source_text([
        ('FullPotential', 'Full potential, reference equation thol',
         'lj_eta_train.csv, lj_lambda_train.csv, lj_D_train.csv', full),
        ('TruncatedShifted', 'Truncated and shifted potential (2.5 sigma), reference equation ljts',
         'ljts_lautenschlaeger2019.csv (D without T* >= 6, rho* <= 0.61)', ts),
    ])
    with open(output, 'w', encoding='utf-8') as f:
        f.write(text)
    print(f'fit-transport: wrote {output}', file=sys.stderr)


def check():
    with tempfile.TemporaryDirectory() as tmp:
        outputs = [os.path.join(tmp, f'run{i}.cpp') for i in (1, 2)]
        for out in outputs:
            subprocess.run([sys.executable, os.path.abspath(__file__), '--output', out], check=True)
        same_runs = filecmp.cmp(outputs[0], outputs[1], shallow=False)
        same_tree = os.path.exists(OUTPUT) and filecmp.cmp(outputs[0], OUTPUT, shallow=False)
    print(f'fit-transport: two runs {"agree" if same_runs else "DIFFER"}; '
          f'the file in the tree {"is the same" if same_tree else "DIFFERS"}')
    return 0 if same_runs and same_tree else 1


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('--output', default=OUTPUT, help='where to write the coefficients')
    parser.add_argument('--check', action='store_true',
                        help='run twice, compare the outputs with each other and with the tree')
    args = parser.parse_args()
    if args.check:
        return check()
    run(args.output)
    return 0


if __name__ == '__main__':
    sys.exit(main())
