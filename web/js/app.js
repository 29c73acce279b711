// The page: the three views, their forms, the shareable link and the tables.
// Every number comes from the library (worker.js) as the text ljstate prints
// for it; a result cell holds that text alone, with data-eos and data-key.
import { call } from './engine.js';
import { Chart, setStyleCodes } from './chart.js';
import { tableCsv } from './csv.js';
import { download } from './download.js';

const $ = (id) => document.getElementById(id);

// Labels with the reduced units, as the plot program titles its axes:
// the symbol, then its definition.
const COLUMN_LABELS = {
  T: 'T* = kT/ε', rho: 'ρ* = ρσ³', phase: 'phase', stability: 'stability', in_range: 'in stated range',
  p_sat: 'p_sat* = p_sat·σ³/ε', rho_liq: 'ρ_liq* = ρ_liq·σ³', rho_vap: 'ρ_vap* = ρ_vap·σ³',
  dh_vap: 'Δh_vap* = Δh_vap/ε', mu_sat: 'μ_sat* = μ_sat/ε', rho_spin_liq: 'ρ_sp,liq*|liquid spinodal',
  rho_spin_vap: 'ρ_sp,vap*|vapour spinodal', Tc: 'T_c* = kT_c/ε', rhoc: 'ρ_c* = ρ_cσ³', pc: 'p_c* = p_cσ³/ε',
  B3: 'B3* = B3/σ⁶', B4: 'B4* = B4/σ⁹',
  eta: 'η* = ησ²/√(mε)', lambda: 'λ* = λσ²√(m/ε)/k', D: 'D* = D√(m/ε)/σ',
};

// A column heading: the symbol, and below it in small type its definition
// ("symbol = definition") or a note ("symbol|note").
function columnHeading(th, key) {
  const label = COLUMN_LABELS[key] || key;
  const [symbol, definition] = label.includes('|') ? label.split('|') : label.split(' = ');
  th.textContent = symbol;
  if (definition) {
    const small = document.createElement('small');
    small.textContent = label.includes('|') ? definition : '= ' + definition;
    th.append(document.createElement('br'), small);
  }
}

const page = {
  equations: [],     // fdravel's registry: name, fullName, colour, potential, ...
  tables: {},        // the last table of each kind, for CSV
  plotResult: null,
  chart: null,
  firstResultMs: null,
};

// What the page shows, as in the link.
const state = {
  view: 'state', eos: 'lj-full', T: '1.0', second: 'rho', value: '0.8', satBy: 'T', satT: '0.9', points: '20',
  kind: 'isotherm', prop: 'p', values: '', min: '', max: '', log: true, unstable: false, ranges: false, data: true,
};

function readLink() {
  const q = new URLSearchParams(location.search);
  const view = q.get('view');
  if (view === 'saturation' || view === 'plot' || view === 'state') state.view = view;
  if (q.has('eos')) state.eos = q.get('eos');
  if (q.has('T')) { state.T = q.get('T'); state.satT = q.get('T'); }
  if (q.has('p')) { state.second = 'p'; state.value = q.get('p'); }
  // The saturation view takes temperatures (T) or vapour pressures (p).
  if (state.view === 'saturation' && q.has('p')) { state.satBy = 'p'; state.satT = q.get('p'); }
  if (q.has('rho')) { state.second = 'rho'; state.value = q.get('rho'); }
  if (q.has('points')) state.points = q.get('points');
  if (q.has('kind')) state.kind = q.get('kind');
  if (q.has('prop')) state.prop = q.get('prop');
  for (const k of ['values', 'min', 'max']) if (q.has(k)) state[k] = q.get(k);
  for (const k of ['log', 'unstable', 'ranges', 'data']) if (q.has(k)) state[k] = q.get(k) !== '0';
}

function writeLink() {
  const q = new URLSearchParams();
  if (state.view !== 'state') q.set('view', state.view);
  q.set('eos', state.eos);
  if (state.view === 'state') {
    q.set('T', state.T);
    q.set(state.second, state.value);
  } else if (state.view === 'saturation') {
    q.set(state.satBy, state.satT);
    q.set('points', state.points);
  } else {
    q.set('kind', state.kind);
    if (state.kind.startsWith('property')) q.set('prop', state.prop);
    for (const k of ['values', 'min', 'max']) if (state[k] !== '') q.set(k, state[k]);
    for (const k of ['log', 'unstable', 'ranges', 'data']) q.set(k, state[k] ? '1' : '0');
  }
  history.replaceState(null, '', '?' + q.toString().replace(/%2C/g, ','));
}

// --- the equations picker -------------------------------------------------

// The equations a list names (names, potential keys, "all"), as the library
// reads it; an unknown item selects nothing here, and the library says why.
function selectedNames(list) {
  const names = new Set();
  for (const item of list.split(',').map((s) => s.trim())) {
    if (item === 'all') page.equations.forEach((e) => names.add(e.name));
    for (const e of page.equations) if (e.name === item || e.potential === item) names.add(e.name);
  }
  return names;
}

// An equation's line as the plots draw it: the truncated potential's with a
// white ring on it.
function lineSample(eq) {
  const ring = eq.potential === 'lj-full' ? ''
    : `<circle cx="14" cy="5" r="2.6" fill="#ffffff" stroke="${eq.colour}" stroke-width="1.4"/>`;
  return `<svg class="sample" width="28" height="10" aria-hidden="true"><line x1="1" y1="5" x2="27" y2="5" stroke="${eq.colour}" stroke-width="3"/>${ring}</svg>`;
}

function buildPicker() {
  const list = $('equation-list');
  list.innerHTML = '';
  for (const eq of page.equations) {
    const label = document.createElement('label');
    label.className = 'equation';
    label.title = `${eq.citation}. Range: ${eq.range}`;
    label.innerHTML = `<input type="checkbox" value="${eq.name}"> ${lineSample(eq)} <b>${eq.name}</b> <span class="full">${eq.fullName}${eq.potential === 'lj-full' ? '' : ' [' + eq.potential + ']'}</span>`;
    list.appendChild(label);
  }
  list.addEventListener('change', () => {
    const chosen = [...list.querySelectorAll('input:checked')].map((i) => i.value);
    state.eos = chosen.join(',');
    run();
  });
  $('sources').innerHTML = page.equations
    .map((e) => `${e.fullName}${e.doi ? `, <a href="https://doi.org/${e.doi}">doi:${e.doi}</a>` : ''}`).join('; ');
}

function syncPicker() {
  const names = selectedNames(state.eos);
  for (const box of $('equation-list').querySelectorAll('input')) box.checked = names.has(box.value);
}

// --- messages and tables --------------------------------------------------

function showMessage(lines) {
  const m = $('message');
  m.textContent = '';
  for (const line of lines) {
    const p = document.createElement('p');
    p.textContent = line;
    m.appendChild(p);
  }
  m.hidden = lines.length === 0;
}

function colourOf(name) {
  const e = page.equations.find((x) => x.name === name);
  return e ? e.colour : '#000000';
}

function eosHeading(name) {
  const eq = page.equations.find((x) => x.name === name);
  return `${eq ? lineSample(eq) : ''} <span style="color:${colourOf(name)}">${name}</span>`;
}

function resultCell(eos, key, text, extra = {}) {
  const td = document.createElement('td');
  td.dataset.eos = eos;
  td.dataset.key = key;
  for (const [k, v] of Object.entries(extra)) td.dataset[k] = v;
  td.textContent = text;
  if (text === '') td.classList.add('empty');
  return td;
}

// The property set: one column per equation, one row per quantity.
function renderStateTable(table) {
  const out = $('state-output');
  out.innerHTML = '';
  if (!table.rows.length) return;
  const t = document.createElement('table');
  t.dataset.table = 'state';
  const head = t.createTHead().insertRow();
  head.innerHTML = '<th scope="col">quantity</th>';
  for (const r of table.rows) {
    const th = document.createElement('th');
    th.scope = 'col';
    th.innerHTML = eosHeading(r.eos);
    head.appendChild(th);
  }
  const body = t.createTBody();
  table.columns.forEach((key, k) => {
    const tr = body.insertRow();
    const th = document.createElement('th');
    th.scope = 'row';
    th.textContent = COLUMN_LABELS[key] || page.labels[key] || key;
    tr.appendChild(th);
    for (const r of table.rows) tr.appendChild(resultCell(r.eos, key, r.cells[k]));
  });
  out.appendChild(t);
}

// Rows of states: the equation, then one column per quantity.
function renderRowsTable(element, name, table, extraKey) {
  element.innerHTML = '';
  if (!table.rows.length) return;
  const t = document.createElement('table');
  t.dataset.table = name;
  const head = t.createTHead().insertRow();
  head.innerHTML = '<th scope="col">eos</th>';
  for (const c of table.columns) {
    const th = document.createElement('th');
    th.scope = 'col';
    columnHeading(th, c);
    head.appendChild(th);
  }
  const body = t.createTBody();
  table.rows.forEach((r, i) => {
    const tr = body.insertRow();
    const th = document.createElement('th');
    th.scope = 'row';
    th.innerHTML = eosHeading(r.eos);
    tr.appendChild(th);
    const extra = extraKey === 'row' ? { row: String(i) } : extraKey === 'T' ? { t: r.cells[0] } : {};
    table.columns.forEach((c, k) => tr.appendChild(resultCell(r.eos, c, r.cells[k], extra)));
  });
  element.appendChild(t);
}

// --- the views ------------------------------------------------------------

function noteLines(result) {
  return [...(result.errors || []), ...(result.notes || [])];
}

async function runState() {
  const fn = state.second === 'p' ? 'propertiesAtPressure' : 'properties';
  const [result, virial, transport] = await Promise.all([
    call(fn, state.eos, state.T, state.value),
    call('virial', state.eos, state.T),
    call('transport', state.eos, state.T, state.value, state.second === 'p'),
  ]);
  if (result.error) {
    for (const id of ['state-output', 'virial-output', 'transport-output']) $(id).innerHTML = '';
    return [result.error];
  }
  page.tables.state = result;
  renderStateTable(result);
  if (virial.error) $('virial-output').innerHTML = '';
  else renderRowsTable($('virial-output'), 'virial', virial, '');
  if (transport.error) {
    $('transport-output').innerHTML = '';
  } else {
    page.tables.transport = transport;
    renderRowsTable($('transport-output'), 'transport', transport, '');
  }
  // An equation that fails at the state fails in every table: its message once.
  return [...new Set([...noteLines(result), ...(virial.errors || []), ...(transport.error ? [] : noteLines(transport))])];
}

async function runSaturation() {
  const [sat, crit, coex] = await Promise.all([
    call(state.satBy === 'p' ? 'saturationAtPressures' : 'saturation', state.eos, state.satT),
    call('critical', state.eos),
    call('coexistence', state.eos, state.points),
  ]);
  const lines = [];
  for (const [name, result, extra] of [['saturation', sat, 'T'], ['critical', crit, ''], ['coexistence', coex, 'row']]) {
    const element = $(name + '-output');
    if (result.error) {
      element.innerHTML = '';
      lines.push(result.error);
      continue;
    }
    page.tables[name] = result;
    renderRowsTable(element, name, result, extra);
    lines.push(...noteLines(result));
  }
  return lines;
}

function plotRequest() {
  const kind = state.kind.startsWith('property') ? `property:${state.prop}:${state.kind.split(':')[1]}` : state.kind;
  return {
    kind, eos: state.eos, values: state.values, sweepMin: state.min, sweepMax: state.max, points: 300,
    logY: state.log, showUnstable: state.unstable, ranges: state.ranges, data: state.data,
  };
}

async function runPlot() {
  const result = await call('plot', plotRequest());
  if (result.error) {
    page.chart.clear();
    $('plot-notes').innerHTML = '';
    return [result.error];
  }
  page.plotResult = result;
  page.chart.show(result);
  const notes = $('plot-notes');
  notes.innerHTML = '';
  for (const n of result.notes) {
    const li = document.createElement('li');
    li.textContent = n;
    notes.appendChild(li);
  }
  return result.errors;
}

// --- forms ----------------------------------------------------------------

function fillForms() {
  $('state-T').value = state.T;
  $('state-second').value = state.second;
  $('state-value').value = state.value;
  $('saturation-by').value = state.satBy;
  $('saturation-T').value = state.satT;
  $('coexistence-points').value = state.points;
  $('plot-kind').value = state.kind;
  $('plot-property').value = state.prop;
  $('plot-values').value = state.values;
  $('plot-min').value = state.min;
  $('plot-max').value = state.max;
  for (const k of ['log', 'unstable', 'ranges', 'data']) $('plot-' + k).checked = state[k];
}

async function plotKindChanged(resetFields) {
  const property = state.kind.startsWith('property');
  $('plot-property-label').hidden = !property;
  $('plot-log-label').hidden = state.kind !== 'vapour-pressure';
  // The homogeneous fluid's metastable and unstable states, on every kind
  // that crosses them; by default a curve shows the equilibrium system.
  $('plot-unstable-label').hidden = state.kind === 'coexistence' || state.kind === 'vapour-pressure';
  const kind = property ? `property:${state.prop}:${state.kind.split(':')[1]}` : state.kind;
  const d = await call('plotDefaults', kind);
  if (d.error) return;
  $('plot-values-label').hidden = !d.takesValues;
  $('plot-values-hint').hidden = !d.takesValues;
  $('plot-values-symbol').textContent = d.valueSymbol;
  $('plot-sweep-symbol').textContent = d.sweepSymbol;
  if (resetFields) {
    state.values = d.takesValues ? d.values : '';
    state.min = d.sweepMin;
    state.max = d.sweepMax;
  } else {
    if (state.values === '' && d.takesValues) state.values = d.values;
    if (state.min === '') state.min = d.sweepMin;
    if (state.max === '') state.max = d.sweepMax;
  }
  fillForms();
}

function showView() {
  for (const tab of document.querySelectorAll('[role=tab]')) {
    const on = tab.dataset.view === state.view;
    tab.setAttribute('aria-selected', on ? 'true' : 'false');
    tab.tabIndex = on ? 0 : -1;
    $('view-' + tab.dataset.view).hidden = !on;
  }
}

let runs = 0;
async function run() {
  const myRun = ++runs;
  document.body.dataset.state = 'busy';
  syncPicker();
  writeLink();
  showView();
  let lines;
  if (state.view === 'state') lines = await runState();
  else if (state.view === 'saturation') lines = await runSaturation();
  else lines = await runPlot();
  if (myRun !== runs) return;  // a newer request is on its way
  showMessage(lines);
  if (page.firstResultMs === null) page.firstResultMs = performance.now();
  document.body.dataset.state = 'ready';
}

function wireForms() {
  $('state-form').addEventListener('submit', (e) => {
    e.preventDefault();
    state.T = $('state-T').value;
    state.second = $('state-second').value;
    state.value = $('state-value').value;
    run();
  });
  $('saturation-form').addEventListener('submit', (e) => {
    e.preventDefault();
    state.satBy = $('saturation-by').value;
    state.satT = $('saturation-T').value;
    run();
  });
  $('coexistence-form').addEventListener('submit', (e) => {
    e.preventDefault();
    state.satBy = $('saturation-by').value;
    state.satT = $('saturation-T').value;
    state.points = $('coexistence-points').value;
    run();
  });
  $('plot-form').addEventListener('submit', (e) => {
    e.preventDefault();
    state.values = $('plot-values').value;
    state.min = $('plot-min').value;
    state.max = $('plot-max').value;
    for (const k of ['log', 'unstable', 'ranges', 'data']) state[k] = $('plot-' + k).checked;
    run();
  });
  $('plot-kind').addEventListener('change', async () => {
    state.kind = $('plot-kind').value;
    await plotKindChanged(true);
    run();
  });
  $('plot-property').addEventListener('change', () => {
    state.prop = $('plot-property').value;
    run();
  });
  // Tabs: click, or the arrow keys between them.
  const tabs = [...document.querySelectorAll('[role=tab]')];
  tabs.forEach((tab, i) => {
    tab.addEventListener('click', async () => {
      state.view = tab.dataset.view;
      if (state.view === 'plot') await plotKindChanged(false);
      run();
    });
    tab.addEventListener('keydown', (e) => {
      const step = e.key === 'ArrowRight' ? 1 : e.key === 'ArrowLeft' ? -1 : 0;
      if (!step) return;
      const next = tabs[(i + step + tabs.length) % tabs.length];
      next.focus();
      next.click();
    });
  });
  for (const b of document.querySelectorAll('button.csv')) {
    b.addEventListener('click', () => {
      const t = page.tables[b.dataset.table];
      if (t) download(`fdravel-${b.dataset.table}.csv`, new Blob([tableCsv(t)], { type: 'text/csv' }));
    });
  }
  $('download-plot-csv').addEventListener('click', () => {
    if (page.plotResult) download('fdravel-plot.csv', new Blob([page.plotResult.csv], { type: 'text/csv' }));
  });
}

async function start() {
  readLink();
  fillForms();
  page.chart = new Chart($('chart'), $('readout'));
  wireForms();
  const [equations, keys, styles] = await Promise.all([call('equations'), call('propertyKeys'), call('styleCodes')]);
  setStyleCodes(styles);
  page.equations = equations;
  page.labels = Object.fromEntries(keys.map((k) => [k.key, k.label]));
  $('plot-property').innerHTML = keys.map((k) => `<option value="${k.key}">${k.label}</option>`).join('');
  $('plot-property').value = state.prop;
  buildPicker();
  if (state.view === 'plot') await plotKindChanged(false);
  await run();
}

// For the tests and the note: when the first result was on screen, and the
// library's functions through the worker.
page.call = call;
window.fdravelPage = page;
start();
