// The page as a link opens it: the shareable link computes exactly what
// ljstate prints, a bad value in a link shows ljstate's message and computes
// nothing, and the forms, tabs and CSV downloads work from the keyboard.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { startSession, openPage, nextResult, cells, ljstate, parseTsv } from './harness.mjs';
import { scaledDifference, numericRow } from './compare.mjs';

const TOLERANCE = 1e-12;  // relative, or of the terms' size near zero (compare.mjs)
let session;
before(async () => { session = await startSession(); });
after(async () => { await session.stop(); });

// Every cell of the page against ljstate's row of the same equation and column.
function expectCellsMatch(pageCells, rows, keys, rowOf = (c) => rows.find((r) => r.eos === c.eos)) {
  for (const c of pageCells) {
    const row = rowOf(c);
    assert.ok(row, `ljstate has no row for ${c.eos} ${c.key}`);
    const d = scaledDifference(c.key, c.text, row[c.key], numericRow(row));
    assert.ok(d <= TOLERANCE, `${c.eos} ${c.key}: page ${c.text}, ljstate ${row[c.key]} (scaled difference ${d})`);
  }
  // One cell per equation and key, and nothing else.
  const seen = pageCells.map((c) => `${c.eos} ${c.key} ${c.t || ''}`);
  assert.equal(new Set(seen).size, seen.length, 'a cell appears twice');
  assert.equal(pageCells.length, rows.length * keys.length);
}

test('the state link shows what ljstate props prints, one cell per equation and key', async () => {
  const page = await openPage(session, 'index.html?eos=thol,kn&T=1.0&rho=0.8');
  const expected = parseTsv(ljstate(['props', '--eos', 'thol,kn', '--tsv', '--standing', '1.0', '0.8']).stdout);
  const keys = Object.keys(expected[0]).filter((k) => k !== 'eos');
  const got = await cells(page, '[data-table=state]');
  expectCellsMatch(got, expected, keys);
  assert.deepEqual(got.filter((c) => c.key === 'p').map((c) => c.eos), ['thol', 'kn']);
  // Each equation's B3 and B4 as ljstate virial gives them.
  const virial = parseTsv(ljstate(['virial', '--eos', 'thol,kn', '--tsv', '1.0']).stdout).filter((r) => !r.eos.startsWith('exact-'));
  expectCellsMatch(await cells(page, '[data-table=virial]'), virial, ['B3', 'B4']);
  // Each equation's transport properties as ljstate transport gives them.
  const transport = parseTsv(ljstate(['transport', '--eos', 'thol,kn', '--tsv', '1.0', '0.8']).stdout);
  expectCellsMatch(await cells(page, '[data-table=transport]'), transport, ['eta', 'lambda', 'D']);
  // The text of a cell is the number alone, units in the row's heading.
  const pCell = await page.$eval('[data-eos=thol][data-key=p]', (e) => ({ text: e.textContent, head: e.parentElement.querySelector('th').textContent }));
  assert.match(pCell.text, /^-?[0-9.]+(e[-+][0-9]+)?$/);
  assert.equal(pCell.head, 'p* = pσ³/ε');
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('the saturation link shows what ljstate saturation prints', async () => {
  const page = await openPage(session, 'index.html?view=saturation&eos=thol&T=0.9');
  const expected = parseTsv(ljstate(['saturation', '--eos', 'thol', '--tsv', '0.9']).stdout);
  const got = await cells(page, '[data-table=saturation]');
  const keys = Object.keys(expected[0]).filter((k) => k !== 'eos');
  expectCellsMatch(got, expected, keys);
  for (const key of ['p_sat', 'rho_liq', 'rho_vap']) {
    assert.equal(await page.$eval(`[data-table=saturation] [data-eos=thol][data-key=${key}]`, (e) => e.textContent), expected[0][key]);
  }
  // Critical point and coexistence curve of the same equation, as ljstate gives them.
  const critical = parseTsv(ljstate(['critical', '--eos', 'thol', '--tsv']).stdout);
  expectCellsMatch(await cells(page, '[data-table=critical]'), critical, ['Tc', 'rhoc', 'pc']);
  const coexistence = parseTsv(ljstate(['coexistence', '--eos', 'thol', '--tsv', '--points', '20']).stdout);
  const coexCells = await page.$$eval('[data-table=coexistence] [data-eos][data-key]', (els) =>
    els.map((e) => ({ eos: e.dataset.eos, key: e.dataset.key, text: e.textContent, t: e.dataset.row })));
  expectCellsMatch(coexCells, coexistence, Object.keys(coexistence[0]).filter((k) => k !== 'eos'),
    (c) => coexistence[Number(c.t)]);
  await page.close();
});

test('saturation at typed vapour pressures is ljstate saturation --pressure', async () => {
  const page = await openPage(session, 'index.html?view=saturation&eos=thol,ljts&p=0.05');
  const expected = parseTsv(ljstate(['saturation', '--eos', 'thol,ljts', '--tsv', '--pressure', '0.05']).stdout);
  const keys = Object.keys(expected[0]).filter((k) => k !== 'eos' && k !== 'potential');
  expectCellsMatch(await cells(page, '[data-table=saturation]'), expected, keys);
  assert.equal(await page.$eval('#saturation-by', (e) => e.value), 'p');
  // A pressure above an equation's critical pressure: ljstate's message for it.
  await page.$eval('#saturation-T', (e) => { e.value = ''; });
  await page.type('#saturation-T', '0.12');
  await nextResult(page, () => page.keyboard.press('Enter'));
  const cli = ljstate(['saturation', '--eos', 'thol,ljts', '--tsv', '--pressure', '0.12']);
  const message = await page.$eval('#message', (e) => e.textContent);
  for (const line of cli.stderr.trim().split('\n')) assert.ok(message.includes(line), `"${line}" not in "${message}"`);
  assert.equal(new URL(page.url()).searchParams.get('p'), '0.12');
  await page.close();
});

// Links with a value ljstate refuses: its message (after "ljstate: "), no result.
const refusedLinks = [
  { link: 'index.html?eos=thol&T=-1&rho=0.8', args: ['props', '--eos', 'thol', '-1', '0.8'], names: 'T*' },
  { link: 'index.html?eos=thol&T=1&rho=abc', args: ['props', '--eos', 'thol', '1', 'abc'], names: 'ρ*' },
  { link: 'index.html?eos=thol&T=1&rho=-0.5', args: ['props', '--eos', 'thol', '1', '-0.5'], names: 'ρ*' },
  { link: 'index.html?eos=nosuch&T=1&rho=0.5', args: ['props', '--eos', 'nosuch', '1', '0.5'], names: 'nosuch' },
  { link: 'index.html?view=saturation&eos=kn&T=0.8,-2', args: ['saturation', '--eos', 'kn', '0.8', '-2'], names: 'T*' },
];
for (const { link, args, names } of refusedLinks) {
  test(`a link that ljstate refuses (${link}) shows its message and computes nothing`, async () => {
    const page = await openPage(session, link);
    const cli = ljstate(args);
    assert.notEqual(cli.status, 0);
    const expected = cli.stderr.split('\n')[0].replace(/^ljstate: /, '');
    const message = await page.$eval('#message', (e) => (e.hidden ? '' : e.textContent));
    assert.ok(message.includes(expected), `page says "${message}", ljstate "${expected}"`);
    assert.ok(message.includes(names));
    const view = link.includes('saturation') ? '[data-table=saturation]' : '#view-state';
    assert.equal((await cells(page, view)).length, 0);
    // The page stays usable: a good state from the form computes.
    if (!link.includes('saturation')) {
      if (!(await page.$eval('#equation-list input[value=thol]', (e) => e.checked))) {
        await nextResult(page, () => page.click('#equation-list input[value=thol]'));
      }
      await page.$eval('#state-T', (e) => { e.value = ''; });
      await page.type('#state-T', '1.5');
      await page.$eval('#state-value', (e) => { e.value = ''; });
      await page.type('#state-value', '0.3');
      await nextResult(page, () => page.keyboard.press('Enter'));
      assert.equal(await page.$eval('#message', (e) => e.hidden), true);
      assert.ok((await cells(page, '#view-state')).length > 0);
    }
    await page.close();
  });
}

test('the form computes a typed state, puts it in the link, and ljstate agrees', async () => {
  const page = await openPage(session, 'index.html?eos=jzg');
  await page.click('#state-T', { clickCount: 3 });
  await page.type('#state-T', '2.5');
  await page.click('#state-value', { clickCount: 3 });
  await page.type('#state-value', '0.45');
  await nextResult(page, () => page.keyboard.press('Enter'));
  const expected = parseTsv(ljstate(['props', '--eos', 'jzg', '--tsv', '--standing', '2.5', '0.45']).stdout);
  expectCellsMatch(await cells(page, '[data-table=state]'), expected, Object.keys(expected[0]).filter((k) => k !== 'eos'));
  const url = new URL(page.url());
  assert.equal(url.searchParams.get('T'), '2.5');
  assert.equal(url.searchParams.get('rho'), '0.45');
  assert.equal(url.searchParams.get('eos'), 'jzg');
  // The same link opened afresh gives the same cells.
  const again = await openPage(session, url.pathname.slice(1) + url.search);
  assert.deepEqual(await cells(again, '#view-state'), await cells(page, '#view-state'));
  await again.close();
  await page.close();
});

test('T* and p* give each equation its density at that pressure, as ljstate density finds it', async () => {
  const page = await openPage(session, 'index.html?eos=thol,ljts&T=1.2&p=0.05');
  const density = parseTsv(ljstate(['density', '--eos', 'thol,ljts', '--tsv', '1.2', '0.05']).stdout);
  for (const row of density) {
    const rho = await page.$eval(`#view-state [data-eos=${row.eos}][data-key=rho]`, (e) => e.textContent);
    assert.equal(rho, row.rho);
    const props = parseTsv(ljstate(['props', '--eos', row.eos, '--tsv', '1.2', rho]).stdout)[0];
    assert.equal(await page.$eval(`#view-state [data-eos=${row.eos}][data-key=p]`, (e) => e.textContent), props.p);
  }
  await page.close();
});

test('the equations, tabs and forms are reachable and labelled for the keyboard', async () => {
  const page = await openPage(session, 'index.html?eos=thol&T=1&rho=0.5');
  // Every input has a label.
  const unlabelled = await page.$$eval('input, select', (els) =>
    els.filter((e) => !e.labels?.length && !e.getAttribute('aria-label')).map((e) => e.id));
  assert.deepEqual(unlabelled, []);
  // Arrow keys move between the tabs, and the view follows.
  await page.focus('#tab-state');
  await nextResult(page, () => page.keyboard.press('ArrowRight'));
  assert.equal(await page.$eval('#tab-saturation', (e) => e.getAttribute('aria-selected')), 'true');
  assert.equal(await page.$eval('#view-saturation', (e) => e.hidden), false);
  assert.equal(new URL(page.url()).searchParams.get('view'), 'saturation');
  // A space on an equation's box adds it.
  await page.focus('#equation-list input[value=kn]');
  await nextResult(page, () => page.keyboard.press('Space'));
  const eos = new Set((await cells(page, '[data-table=critical]')).map((c) => c.eos));
  assert.deepEqual([...eos].sort(), ['kn', 'thol']);
  await page.close();
});

test('each table downloads as CSV with ljstate\'s column names', async () => {
  const page = await openPage(session, 'index.html?view=saturation&eos=kn,pets&T=0.8,1.0');
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'fdravel-download-'));
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: dir });
  await page.click('button.csv[data-table=saturation]');
  const file = path.join(dir, 'fdravel-saturation.csv');
  for (let i = 0; i < 50 && !fs.existsSync(file); i++) await new Promise((r) => setTimeout(r, 100));
  const lines = fs.readFileSync(file, 'utf8').trim().split('\n');
  const expected = ljstate(['saturation', '--eos', 'kn,pets', '--tsv', '0.8', '1.0']);
  const tsvLines = expected.stdout.trim().split('\n').map((l) => l.replace(/\t/g, ','));
  // ljstate adds a potential column where the list mixes potentials.
  const withoutPotential = tsvLines.map((l) => l.split(',').filter((_, i) => i !== 1).join(','));
  assert.deepEqual(lines, withoutPotential);
  fs.rmSync(dir, { recursive: true, force: true });
  await page.close();
});
