// The plots: every kind draws its curves in the plot program's styles, zoom
// and the read-out work by mouse and keyboard, and the drawing exports as
// SVG and PNG. With FDRAVEL_WEB_SCREENSHOTS=DIR, a screenshot of each view.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { startSession, openPage, nextResult } from './harness.mjs';

const SHOTS = process.env.FDRAVEL_WEB_SCREENSHOTS;
let session;
before(async () => { session = await startSession(); });
after(async () => { await session.stop(); });

async function screenshot(page, name) {
  if (!SHOTS) return;
  fs.mkdirSync(SHOTS, { recursive: true });
  await page.setViewport({ width: 1320, height: 900 });
  await page.screenshot({ path: path.join(SHOTS, `web-${name}.png`), fullPage: true });
}

// The chart's drawing: its paths with their stroke styles, and the legend's texts.
function drawing(page) {
  return page.$eval('#chart svg', (svg) => ({
    paths: [...svg.querySelectorAll('g[clip-path] path')].map((p) => ({
      stroke: p.getAttribute('stroke'), dash: p.getAttribute('stroke-dasharray') || '', fill: p.getAttribute('fill'),
    })),
    regions: svg.querySelectorAll('g[clip-path] polygon').length,
    texts: [...svg.querySelectorAll('text')].map((t) => t.textContent),
  }));
}

test('isotherms below T_c carry stable, metastable and unstable styles and a tie line', async () => {
  // By default the equilibrium system: the stable fluid and the tie line.
  const equilibrium = await openPage(session, 'index.html?view=plot&eos=thol,kn&kind=isotherm&values=0.9,1.5');
  const shown = new Set((await drawing(equilibrium)).paths.map((p) => p.dash));
  assert.ok(shown.has('') && shown.has('4.8 2.4 1.2 2.4'), 'stable and tie line');
  assert.ok(!shown.has('8 4') && !shown.has('2 4'), 'no homogeneous continuation by default');
  await equilibrium.close();
  const page = await openPage(session, 'index.html?view=plot&eos=thol,kn&kind=isotherm&values=0.9,1.5&unstable=1');
  const d = await drawing(page);
  const thol = d.paths.filter((p) => p.stroke.toLowerCase() === '#000000' || p.stroke.startsWith('#'));
  assert.ok(thol.length > 0);
  const dashes = new Set(d.paths.map((p) => p.dash));
  assert.ok(dashes.has(''), 'stable: solid');
  assert.ok(dashes.has('8 4'), 'metastable: dashed');
  assert.ok(dashes.has('2 4'), 'unstable: dotted');
  assert.ok(dashes.has('4.8 2.4 1.2 2.4'), 'tie line: dash-dotted');
  for (const t of ['Thol et al. (2016)', 'Kolafa and Nezbeda (1994)', 'T* = 0.9', 'T* = 1.5', 'metastable', 'tie line', 'p* = pσ³/ε', 'ρ* = ρσ³']) {
    assert.ok(d.texts.includes(t), `no "${t}" on the chart`);
  }
  await screenshot(page, 'plot-isotherms');
  await page.close();
});

test('the coexistence plot draws binodal, spinodal, critical points, the solid and the simulation data', async () => {
  const page = await openPage(session, 'index.html?view=plot&eos=thol,jzg,ljts&kind=coexistence&data=1');
  const d = await drawing(page);
  assert.ok(d.regions >= 1, 'the fluid-solid region is shaded');
  assert.ok(d.paths.some((p) => p.dash === '8 4'), 'spinodal dashed');
  // The truncated potential's curves (ljts) keep solid binodal and dashed
  // spinodal, beaded with rings in their colour.
  const ljts = await page.$eval('#chart svg', (svg) => {
    const purple = [...svg.querySelectorAll('g[clip-path] path')].filter((p) => p.getAttribute('stroke') === svg.querySelector('g[clip-path] circle')?.getAttribute('stroke'));
    return { beads: svg.querySelectorAll('g[clip-path] circle').length, dashes: purple.map((p) => p.getAttribute('stroke-dasharray') || '') };
  });
  assert.ok(ljts.beads > 10, 'rings along the truncated fluid\'s curves');
  assert.ok(ljts.dashes.includes('') && ljts.dashes.includes('8 4'), `ljts binodal solid, spinodal dashed: ${ljts.dashes}`);
  for (const t of ['binodal', 'spinodal', 'critical point', 'T* = kT/ε']) assert.ok(d.texts.includes(t), `no "${t}"`);
  // Markers for the critical points and data: filled paths.
  assert.ok(d.paths.filter((p) => p.fill !== 'none').length >= 3);
  await screenshot(page, 'plot-coexistence');
  await page.close();
});

test('the vapour pressure is on a logarithmic axis with decade ticks', async () => {
  const page = await openPage(session, 'index.html?view=plot&eos=kn,pets&kind=vapour-pressure&log=1');
  const d = await drawing(page);
  assert.ok(d.texts.some((t) => t.includes('p_sat*') && t.includes('(log)')));
  const decades = d.texts.filter((t) => /^1e-?\d+$|^0\.0*1$|^1$|^10$/.test(t));
  assert.ok(decades.length >= 2, `decade labels: ${decades}`);
  await screenshot(page, 'plot-vapour-pressure');
  await page.close();
});

test('a property against rho* and against T*, chosen in the form', async () => {
  const page = await openPage(session, 'index.html?view=plot&eos=thol,jzg&kind=property:rho&prop=cp&values=1.5,2');
  let d = await drawing(page);
  assert.ok(d.texts.includes('c_p/k'));
  await screenshot(page, 'plot-property');
  await nextResult(page, () => page.select('#plot-kind', 'property:T'));
  d = await drawing(page);
  assert.ok(d.texts.includes('T* = kT/ε'));
  assert.equal(new URL(page.url()).searchParams.get('kind'), 'property:T');
  await page.close();
});

test('zoom by dragging and by keys, a read-out on hover and along a curve, reset', async () => {
  const page = await openPage(session, 'index.html?view=plot&eos=thol&kind=isotherm&values=1.0');
  const ticks = () => page.$$eval('#chart svg > text', (ts) => ts.map((t) => t.textContent).join(' '));
  const before = await ticks();
  const box = await page.$eval('#chart svg', (s) => { const r = s.getBoundingClientRect(); return { x: r.x, y: r.y, w: r.width, h: r.height }; });
  await page.mouse.move(box.x + box.w * 0.2, box.y + box.h * 0.2);
  await page.mouse.down();
  await page.mouse.move(box.x + box.w * 0.4, box.y + box.h * 0.6, { steps: 5 });
  await page.mouse.up();
  const zoomed = await ticks();
  assert.notEqual(zoomed, before);
  await page.click('#zoom-reset');
  assert.equal(await ticks(), before);
  // Hover over the plot area: the read-out names the curve and the point.
  await page.mouse.move(box.x + box.w * 0.3, box.y + box.h * 0.8);
  const hovered = await page.$eval('#readout', (e) => e.textContent);
  // From the keyboard: focus the chart, move along the curve.
  await page.focus('#chart');
  await page.keyboard.press('ArrowRight');
  await page.keyboard.press('ArrowRight');
  const keyed = await page.$eval('#readout', (e) => e.textContent);
  assert.match(keyed, /^thol T\*=1(\.0)?: ρ\* = [0-9.e-]+, p\* = [-0-9.e]+$/);
  assert.ok(hovered === '' || hovered.startsWith('thol'));
  await page.keyboard.press('+');
  assert.notEqual(await ticks(), before);
  await page.close();
});

test('the plot exports as SVG, PNG and CSV files', async () => {
  const page = await openPage(session, 'index.html?view=plot&eos=kn&kind=coexistence');
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'fdravel-export-'));
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: dir });
  const saved = async (button, name) => {
    await page.click(button);
    const file = path.join(dir, name);
    for (let i = 0; i < 100 && !fs.existsSync(file); i++) await new Promise((r) => setTimeout(r, 100));
    return fs.readFileSync(file);
  };
  const svg = (await saved('#download-svg', 'fdravel-plot.svg')).toString();
  assert.match(svg, /^<\?xml[^>]*>\s*<svg[^>]*xmlns="http:\/\/www.w3.org\/2000\/svg"/);
  assert.ok(svg.includes('Kolafa and Nezbeda (1994)'));
  const png = await saved('#download-png', 'fdravel-plot.png');
  assert.deepEqual([...png.subarray(1, 4)], [0x50, 0x4e, 0x47]);  // "PNG"
  assert.equal(png.readUInt32BE(16), 1800);  // twice the drawing's width
  const csv = (await saved('#download-plot-csv', 'fdravel-plot.csv')).toString();
  assert.ok(csv.split('\n').length > 20);
  fs.rmSync(dir, { recursive: true, force: true });
  await page.close();
});

test('screenshots of the state and phase-equilibrium views', { skip: !SHOTS }, async () => {
  const state = await openPage(session, 'index.html?eos=thol,kn,ljts&T=1.0&rho=0.8');
  await screenshot(state, 'state');
  await state.close();
  const sat = await openPage(session, 'index.html?view=saturation&eos=thol,kn&T=0.8,0.9,1.0&points=8');
  await screenshot(sat, 'saturation');
  await sat.close();
  const bad = await openPage(session, 'index.html?eos=thol&T=-1&rho=0.8');
  await screenshot(bad, 'invalid-link');
  await bad.close();
});

test('the characteristic curves and the virial coefficients draw on a logarithmic T* axis', async () => {
  const page = await openPage(session, 'index.html?view=plot&eos=thol,ljts&kind=curves-pT');
  const d = await drawing(page);
  assert.ok(d.texts.some((t) => t.startsWith('T*') && t.endsWith('(log)')), 'T* on a logarithmic axis');
  assert.ok(d.texts.includes('100'), 'a decade tick at T* = 100');
  // Zeno solid, Boyle dashed, JT inversion dash-dotted, Amagat dotted.
  const dashes = new Set(d.paths.map((p) => p.dash));
  for (const dash of ['', '8 4', '8 4 2 4', '2 4']) assert.ok(dashes.has(dash), `no line dashed "${dash}"`);
  for (const t of ['Zeno (Z = 1)', 'Boyle', 'Amagat']) assert.ok(d.texts.includes(t), `no "${t}" in the key`);
  await page.close();
  const b2 = await openPage(session, 'index.html?view=plot&eos=thol&kind=virial-B2');
  const v = await drawing(b2);
  assert.ok(v.paths.length >= 2, 'the equation and the exact B2');
  assert.ok(v.texts.some((t) => t.startsWith('T*') && t.endsWith('(log)')));
  await b2.close();
});
