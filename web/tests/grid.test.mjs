// The WebAssembly library in the browser against the native ljstate over a
// grid of states and saturation temperatures, every equation: the same
// numbers to 1e-12 (relative, or of the size of their terms near zero; see
// compare.mjs), the same standing, the same states without an answer.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { startSession, openPage, ljstate, parseTsv } from './harness.mjs';
import { scaledDifference, numericRow } from './compare.mjs';

const TOLERANCE = 1e-12;
// 15 temperatures from below the triple point to far above T_c, 15 densities
// from the ideal gas to the dense liquid: 225 states.
const TEMPERATURES = ['0.65', '0.7', '0.8', '0.9', '1.0', '1.1', '1.2', '1.3', '1.35', '1.5', '2.0', '2.5', '3.5', '5.0', '6.0'];
const DENSITIES = ['0', '0.001', '0.01', '0.05', '0.1', '0.2', '0.3', '0.4', '0.5', '0.6', '0.7', '0.8', '0.9', '1.0', '1.1'];
// 24 saturation temperatures from below the triple point to near every T_c.
const SATURATION = Array.from({ length: 24 }, (_, i) => String(+(0.62 + 0.03 * i).toFixed(2)));

let session;
before(async () => { session = await startSession(); });
after(async () => { await session.stop(); });

// The largest scaled difference and where, over rows matched by key.
function worst(pageRows, cliRows, columns, id) {
  const byId = new Map(cliRows.map((r) => [id(r), r]));
  let max = { d: 0, where: 'nowhere' };
  for (const p of pageRows) {
    const c = byId.get(id(p));
    assert.ok(c, `ljstate has no row ${id(p)}`);
    for (const key of columns) {
      const d = scaledDifference(key, p[key], c[key], numericRow(c));
      if (d > max.d) max = { d, where: `${id(p)} ${key}: page ${p[key]}, ljstate ${c[key]}` };
    }
  }
  return max;
}

function rowsOf(result) {
  return result.rows.map((r) => Object.fromEntries([['eos', r.eos], ...result.columns.map((c, i) => [c, r.cells[i]])]));
}

test('properties and standing at 225 states agree with ljstate props for every equation', async () => {
  const page = await openPage(session, 'index.html?eos=all&T=1&rho=0.5');
  const states = TEMPERATURES.flatMap((T) => DENSITIES.map((rho) => [T, rho]));
  const results = await page.evaluate(async (states) =>
    Promise.all(states.map(([T, rho]) => window.fdravelPage.call('properties', 'all', T, rho))), states);
  const pageRows = results.flatMap(rowsOf);
  const pageErrors = results.flatMap((r) => r.errors);
  const cli = ljstate(['props', '--eos', 'all', '--tsv', '--standing', '-'], states.map((s) => s.join(' ')).join('\n') + '\n');
  const cliRows = parseTsv(cli.stdout);
  const id = (r) => `${r.eos} T=${Number(r.T)} rho=${Number(r.rho)}`;
  assert.equal(pageRows.length, cliRows.length, `page ${pageRows.length} rows (${pageErrors.length} failures), ljstate ${cliRows.length}`);
  assert.ok(pageRows.length >= 200 * 5);
  const numeric = ['p', 'Z', 'a_r', 'u_r', 's_r', 'mu_r', 'h', 'cv', 'cp', 'w', 'kappa_T', 'alpha_p', 'mu_JT', 'B2'];
  const max = worst(pageRows, cliRows, numeric, id);
  console.log(`properties: largest scaled difference ${max.d} at ${max.where}`);
  assert.ok(max.d <= TOLERANCE, max.where);
  const byId = new Map(cliRows.map((r) => [id(r), r]));
  for (const p of pageRows) {
    for (const key of ['phase', 'stability', 'in_range']) assert.equal(p[key], byId.get(id(p))[key], `${id(p)} ${key}`);
  }
  await page.close();
});

test('saturation at 24 temperatures agrees with ljstate saturation for every equation', async () => {
  const page = await openPage(session, 'index.html?view=saturation&eos=all&T=0.9');
  const result = await page.evaluate(async (Ts) => window.fdravelPage.call('saturation', 'all', Ts), SATURATION.join(','));
  const cli = ljstate(['saturation', '--eos', 'all', '--tsv', ...SATURATION]);
  const cliRows = parseTsv(cli.stdout);
  const pageRows = rowsOf(result);
  // The same states without an answer (above an equation's T_c), the same messages.
  assert.equal(pageRows.length, cliRows.length);
  assert.deepEqual(result.errors, cli.stderr.trim().split('\n').filter((l) => l));
  assert.ok(new Set(pageRows.map((r) => r.T)).size >= 20);
  const id = (r) => `${r.eos} T=${Number(r.T)}`;
  const max = worst(pageRows, cliRows, ['p_sat', 'rho_liq', 'rho_vap', 'dh_vap', 'mu_sat'], id);
  console.log(`saturation: largest scaled difference ${max.d} at ${max.where}`);
  assert.ok(max.d <= TOLERANCE, max.where);
  for (const p of pageRows) assert.equal(p.stability, cliRows.find((c) => id(c) === id(p)).stability);
  await page.close();
});
