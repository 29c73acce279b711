// Agreement of two numbers to a relative tolerance. A value that is a small
// difference of larger terms (Z - 1 near the Boyle temperature, mu_sat near
// rho* = 1, ...) is compared to the size of its terms instead of its own:
// |a - b| <= tolerance * max(|reference|, size of its terms).

const abs = Math.abs;

// The size of the terms that make up a quantity, from the row of ljstate's
// numbers it belongs to (T, rho and the other columns), by its definition
// in reduced units (eos/properties.h).
export function termSize(key, r) {
  const T = r.T, rho = r.rho;
  switch (key) {
    case 'p': return rho * T + abs(r.p - rho * T);            // ideal + residual
    case 'Z': return 1 + abs(r.Z - 1);
    case 's_r': return abs(r.u_r) / T + abs(r.a_r);           // u_r/T - a_r
    case 'mu_r': return T * (abs(r.a_r) + abs(r.Z) + 1);       // T (a_r + Z - 1)
    case 'h': return abs(r.u_r) + 1.5 * T + abs(r.p / rho || 0);  // u_r + 3/2 T + p/rho
    case 'mu_JT': return (T * abs(r.alpha_p) + 1) / abs(rho * r.cp || 1);  // (T alpha_p - 1)/(rho c_p)
    case 'mu_sat': return abs(r.mu_sat) + T * abs(Math.log(r.rho_liq)) + T * abs(Math.log(r.rho_vap));
    default: return 0;
  }
}

// The difference of a (the page's) from b (ljstate's) in units of the
// larger of |b| and its terms' size; 0 where both are the same text.
export function scaledDifference(key, aText, bText, row) {
  if (aText === bText) return 0;
  const a = Number(aText), b = Number(bText);
  if (aText === '' || bText === '' || !Number.isFinite(a) || !Number.isFinite(b)) return Infinity;
  const size = Math.max(abs(b), termSize(key, row));
  return size > 0 ? abs(a - b) / size : Infinity;
}

// ljstate's TSV row with its numeric columns as numbers, for termSize.
export function numericRow(row) {
  const out = {};
  for (const [k, v] of Object.entries(row)) out[k] = v === '' ? NaN : Number(v);
  return out;
}
