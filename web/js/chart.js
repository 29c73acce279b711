import { download } from './download.js';

// The plot as an SVG drawing, in the styles of the plot program: solid
// stable, dashed metastable and spinodal, dotted unstable, dash-dotted tie
// lines, the truncated potential's lines beaded with white rings; markers for
// critical points and data; the solid region shaded. Drag to zoom, hover or
// use the arrow keys for a read-out; the same drawing is exported as SVG
// and PNG.

// plot::Style's names with the numbers the series carry, from the library
// (setStyleCodes, before the first plot): the pens below key on the names.
const STYLE = {};
let THIN = new Set();
export function setStyleCodes(codes) {
  Object.assign(STYLE, codes);
  THIN = new Set([STYLE.TieLine, STYLE.File, STYLE.SolidBoundary, STYLE.RangeBoundary, STYLE.Guide]);
}

const WIDTH = 900, HEIGHT = 520;
const AREA = { left: 78, top: 20, right: 640, bottom: 462 };  // the plot area; the legend to its right
const NS = 'http://www.w3.org/2000/svg';

// Stroke width and dash pattern (in pixels) of a style, as the plot program's pens.
function pen(style) {
  const w = THIN.has(style) ? 1.2 : 2.0;
  let dash = '';
  if ([STYLE.Metastable, STYLE.Spinodal, STYLE.RangeBoundary, STYLE.BoyleCurve, STYLE.Exact].includes(style)) dash = [4 * w, 2 * w];
  else if (style === STYLE.Unstable || style === STYLE.AmagatCurve) dash = [1 * w, 2 * w];
  else if ([STYLE.TieLine, STYLE.TwoPhase, STYLE.InversionCurve].includes(style)) dash = [4 * w, 2 * w, 1 * w, 2 * w];
  return { width: w, dash: dash ? dash.map((d) => +d.toFixed(2)).join(' ') : '' };
}

const BEAD_SPACING = 28;
function bead(g, x, y, colour) {
  el('circle', { cx: x.toFixed(1), cy: y.toFixed(1), r: 2.4, fill: '#ffffff', stroke: colour, 'stroke-width': 1.3 }, g);
}

// Round tick values over [lo, hi], about n of them.
function ticks(lo, hi, n) {
  const span = hi - lo;
  if (!(span > 0)) return [lo];
  const raw = span / n;
  const mag = Math.pow(10, Math.floor(Math.log10(raw)));
  const step = [1, 2, 2.5, 5, 10].map((m) => m * mag).find((s) => span / s <= n) || 10 * mag;
  const out = [];
  for (let v = Math.ceil(lo / step) * step; v <= hi + step * 1e-9; v += step) out.push(Math.abs(v) < step * 1e-9 ? 0 : v);
  return out;
}

function tickText(v) {
  return String(+v.toPrecision(6));
}

function el(name, attrs = {}, parent = null) {
  const e = document.createElementNS(NS, name);
  for (const [k, v] of Object.entries(attrs)) e.setAttribute(k, v);
  if (parent) parent.appendChild(e);
  return e;
}

function markerPath(shape, x, y, size) {
  const r = size / 2;
  const poly = (corners, start, inner) => {
    const n = inner ? 2 * corners : corners;
    const pts = [];
    for (let i = 0; i < n; i++) {
      const a = ((start + (360 * i) / n) * Math.PI) / 180;
      const rr = inner && i % 2 === 1 ? r * inner : r;
      pts.push(`${(x + rr * Math.cos(a)).toFixed(2)},${(y - rr * Math.sin(a)).toFixed(2)}`);
    }
    return 'M' + pts.join('L') + 'Z';
  };
  switch (shape) {
    case 1: return `M${x - r * 0.85},${y - r * 0.85}h${r * 1.7}v${r * 1.7}h${-r * 1.7}Z`;
    case 2: return poly(3, 90, 0);
    case 3: return poly(4, 90, 0);
    case 4: return poly(5, 90, 0.45);
    case 5: return poly(5, 90, 0);
    default: return `M${x - r},${y}a${r},${r} 0 1,0 ${2 * r},0a${r},${r} 0 1,0 ${-2 * r},0Z`;
  }
}

export class Chart {
  constructor(container, readout) {
    this.container = container;
    this.readout = readout;
    this.result = null;
    this.view = null;  // {x0, x1, y0, y1} in data units (y in log10 on a log axis)
    this.cursor = null;  // {series, index} of the read-out
    container.addEventListener('pointerdown', (e) => this.dragStart(e));
    container.addEventListener('pointermove', (e) => this.pointerMove(e));
    container.addEventListener('pointerup', (e) => this.dragEnd(e));
    container.addEventListener('dblclick', () => this.reset());
    container.addEventListener('keydown', (e) => this.key(e));
    document.getElementById('zoom-in').addEventListener('click', () => this.zoom(0.5));
    document.getElementById('zoom-out').addEventListener('click', () => this.zoom(2));
    document.getElementById('zoom-reset').addEventListener('click', () => this.reset());
    document.getElementById('download-svg').addEventListener('click', () => this.downloadSvg());
    document.getElementById('download-png').addEventListener('click', () => this.downloadPng());
  }

  clear() {
    this.result = null;
    this.container.innerHTML = '';
    this.readout.textContent = '';
  }

  show(result) {
    this.result = result;
    this.cursor = null;
    this.reset();
  }

  // Data to the drawn coordinates: log10 on a logarithmic axis.
  tx(x) { return this.result.logX ? (x > 0 ? Math.log10(x) : NaN) : x; }
  ty(y) { return this.result.logY ? (y > 0 ? Math.log10(y) : NaN) : y; }

  reset() {
    if (!this.result) return;
    const [x0, x1] = this.result.xRange;
    const [y0, y1] = this.result.yRange;
    this.view = { x0: this.tx(x0), x1: this.tx(x1), y0: this.ty(y0), y1: this.ty(y1) };
    this.draw();
  }

  zoom(factor) {
    if (!this.view) return;
    const v = this.view;
    const cx = (v.x0 + v.x1) / 2, cy = (v.y0 + v.y1) / 2;
    const hx = ((v.x1 - v.x0) / 2) * factor, hy = ((v.y1 - v.y0) / 2) * factor;
    this.view = { x0: cx - hx, x1: cx + hx, y0: cy - hy, y1: cy + hy };
    this.draw();
  }

  px(x) { return AREA.left + ((x - this.view.x0) / (this.view.x1 - this.view.x0)) * (AREA.right - AREA.left); }
  py(y) { return AREA.bottom - ((y - this.view.y0) / (this.view.y1 - this.view.y0)) * (AREA.bottom - AREA.top); }

  draw() {
    const r = this.result;
    this.container.innerHTML = '';
    const svg = el('svg', {
      xmlns: NS, viewBox: `0 0 ${WIDTH} ${HEIGHT}`, width: WIDTH, height: HEIGHT,
      'font-family': 'DejaVu Sans, Arial, sans-serif', 'font-size': '13',
    });
    this.svg = svg;
    el('rect', { x: 0, y: 0, width: WIDTH, height: HEIGHT, fill: '#ffffff' }, svg);
    const defs = el('defs', {}, svg);
    const clip = el('clipPath', { id: 'plot-area' }, defs);
    el('rect', { x: AREA.left, y: AREA.top, width: AREA.right - AREA.left, height: AREA.bottom - AREA.top }, clip);
    this.drawAxes(svg);
    const g = el('g', { 'clip-path': 'url(#plot-area)' }, svg);
    for (const s of r.series) if (s.styles[0] === STYLE.SolidRegion) this.drawRegion(g, s);
    for (const s of r.series) {
      if (s.markers || s.x.length === 1 || s.styles[0] === STYLE.SolidRegion) continue;
      this.drawLine(g, s);
    }
    for (const s of r.series) {
      const file = s.styles[0] === STYLE.File;
      if (s.markers || s.x.length === 1 || file) this.drawMarkers(g, s);
    }
    this.cursorLayer = el('g', {}, svg);
    this.drawLegend(svg);
    this.selection = el('rect', { fill: 'rgba(60,110,200,0.15)', stroke: '#3c6ec8', 'stroke-width': 1, visibility: 'hidden' }, svg);
    this.container.appendChild(svg);
    this.container.setAttribute('aria-label', `${r.yTitle} against ${r.xTitle}`);
    this.drawCursor();
  }

  drawAxes(svg) {
    const r = this.result, v = this.view;
    el('rect', { x: AREA.left, y: AREA.top, width: AREA.right - AREA.left, height: AREA.bottom - AREA.top, fill: 'none', stroke: '#404040' }, svg);
    const xTicks = r.logX ? ticks(Math.floor(v.x0), Math.ceil(v.x1), 8).filter((t) => Number.isInteger(t) && t >= v.x0 && t <= v.x1) : ticks(v.x0, v.x1, 8);
    for (const t of xTicks) {
      const x = this.px(t);
      el('line', { x1: x, y1: AREA.top, x2: x, y2: AREA.bottom, stroke: '#e4e4e4' }, svg);
      el('line', { x1: x, y1: AREA.bottom, x2: x, y2: AREA.bottom + 5, stroke: '#404040' }, svg);
      el('text', { x, y: AREA.bottom + 19, 'text-anchor': 'middle' }, svg).textContent = r.logX ? tickText(Math.pow(10, t)) : tickText(t);
    }
    const yTicks = r.logY ? ticks(Math.floor(v.y0), Math.ceil(v.y1), 8).filter((t) => Number.isInteger(t) && t >= v.y0 && t <= v.y1) : ticks(v.y0, v.y1, 8);
    for (const t of yTicks) {
      const y = this.py(t);
      el('line', { x1: AREA.left, y1: y, x2: AREA.right, y2: y, stroke: '#e4e4e4' }, svg);
      el('line', { x1: AREA.left - 5, y1: y, x2: AREA.left, y2: y, stroke: '#404040' }, svg);
      el('text', { x: AREA.left - 8, y: y + 4, 'text-anchor': 'end' }, svg).textContent = r.logY ? tickText(Math.pow(10, t)) : tickText(t);
    }
    el('text', { x: (AREA.left + AREA.right) / 2, y: HEIGHT - 12, 'text-anchor': 'middle', 'font-size': 14 }, svg).textContent = r.xTitle + (r.logX ? ' (log)' : '');
    el('text', { x: 16, y: (AREA.top + AREA.bottom) / 2, 'text-anchor': 'middle', 'font-size': 14,
      transform: `rotate(-90 16 ${(AREA.top + AREA.bottom) / 2})` }, svg).textContent = r.yTitle + (r.logY ? ' (log)' : '');
  }

  screenPoints(s) {
    const pts = [];
    for (let i = 0; i < s.x.length; i++) pts.push([this.px(this.tx(s.x[i])), this.py(this.ty(s.y[i]))]);
    return pts;
  }

  drawRegion(g, s) {
    const pts = this.screenPoints(s).filter((p) => Number.isFinite(p[1]));
    el('polygon', { points: pts.map((p) => p.map((c) => c.toFixed(1)).join(',')).join(' '), fill: s.colour, 'fill-opacity': 60 / 255, stroke: 'none' }, g);
  }

  drawLine(g, s) {
    const pts = this.screenPoints(s);
    let i = 0;
    while (i + 1 < pts.length) {
      const style = Math.max(s.styles[i], s.styles[i + 1]);
      let j = i + 1;
      while (j + 1 < pts.length && Math.max(s.styles[j], s.styles[j + 1]) === style) j++;
      const p = pen(style);
      let d = '';
      let move = true;
      for (let k = i; k <= j; k++) {
        if (!Number.isFinite(pts[k][1])) { move = true; continue; }
        d += (move ? 'M' : 'L') + pts[k][0].toFixed(1) + ',' + pts[k][1].toFixed(1);
        move = false;
      }
      const attrs = { d, fill: 'none', stroke: s.colour, 'stroke-width': p.width, 'stroke-linejoin': 'round' };
      if (p.dash) attrs['stroke-dasharray'] = p.dash;
      el('path', attrs, g);
      i = j;
    }
    if (s.truncatedFamily) this.drawBeads(g, s, pts);
  }

  // The truncated potential's curves, as the plot program draws them: small
  // white rings in the curve's colour every BEAD_SPACING pixels along it, so
  // that binodal (solid) and spinodal (dashed) keep their own lines.
  drawBeads(g, s, pts) {
    let travelled = BEAD_SPACING / 2;
    for (let k = 0; k + 1 < pts.length; k++) {
      const [x0, y0] = pts[k], [x1, y1] = pts[k + 1];
      if (![x0, y0, x1, y1].every(Number.isFinite)) continue;
      const length = Math.hypot(x1 - x0, y1 - y0);
      while (travelled <= length) {
        const f = travelled / length;
        bead(g, x0 + f * (x1 - x0), y0 + f * (y1 - y0), s.colour);
        travelled += BEAD_SPACING;
      }
      travelled -= length;
    }
  }

  drawMarkers(g, s) {
    const critical = s.styles[0] === STYLE.Critical && !s.hollow;
    const file = s.styles[0] === STYLE.File;
    const size = file ? 7 : critical ? 10 : 8;
    const hollow = s.hollow || file;
    for (const [x, y] of this.screenPoints(s)) {
      if (!Number.isFinite(y)) continue;
      el('path', {
        d: markerPath(s.marker, x, y, size), fill: hollow ? 'none' : s.colour,
        stroke: critical ? '#ffffff' : s.colour, 'stroke-width': hollow ? 1.4 : 1,
      }, g);
    }
  }

  drawLegend(svg) {
    const lines = this.result.legend;
    if (!lines.length) return;
    const x0 = AREA.right + 14, row = 17;
    let y = AREA.top + 8;
    const g = el('g', { 'font-size': 12 }, svg);
    const box = el('rect', { x: x0 - 6, y: AREA.top, width: WIDTH - x0, height: 10, fill: '#ffffff', stroke: '#b0b0b0' }, g);
    for (const l of lines) {
      if (l.keyStart) y += row / 2;
      const mid = y + row / 2;
      let x = x0 + (l.indented ? 10 : 0);
      if (l.heading) {
        el('text', { x, y: mid + 4, 'font-weight': 'bold' }, g).textContent = l.text;
      } else {
        if (l.markers) {
          const critical = l.style === STYLE.Critical && !l.hollow;
          el('path', { d: markerPath(l.marker, x + 13, mid, critical ? 10 : 8), fill: l.hollow ? 'none' : l.colour,
            stroke: critical ? '#ffffff' : l.colour, 'stroke-width': l.hollow ? 1.4 : 1 }, g);
        } else {
          const p = pen(l.style);
          const attrs = { x1: x, y1: mid, x2: x + 26, y2: mid, stroke: l.colour, 'stroke-width': p.width };
          if (p.dash) attrs['stroke-dasharray'] = p.dash;
          if (l.style === STYLE.SolidRegion) {
            el('rect', { x, y: mid - 5, width: 26, height: 10, fill: l.colour, 'fill-opacity': 60 / 255 }, g);
          } else {
            el('line', attrs, g);
            if (l.truncatedFamily) bead(g, x + 13, mid, l.colour);
          }
        }
        el('text', { x: x + 32, y: mid + 4 }, g).textContent = l.text;
      }
      y += row;
    }
    box.setAttribute('height', y - AREA.top + 6);
  }

  // --- interaction ---

  dataAt(clientX, clientY) {
    const rect = this.svg.getBoundingClientRect();
    const sx = ((clientX - rect.left) / rect.width) * WIDTH, sy = ((clientY - rect.top) / rect.height) * HEIGHT;
    return { sx, sy };
  }

  nearest(sx, sy) {
    let best = null, bestD = 30 * 30;
    this.result.series.forEach((s, si) => {
      if (s.styles[0] === STYLE.SolidRegion) return;
      const pts = this.screenPoints(s);
      pts.forEach(([x, y], i) => {
        const d = (x - sx) ** 2 + (y - sy) ** 2;
        if (d < bestD) { bestD = d; best = { series: si, index: i }; }
      });
    });
    return best;
  }

  drawCursor() {
    if (!this.cursorLayer) return;
    this.cursorLayer.innerHTML = '';
    if (!this.cursor) return;
    const s = this.result.series[this.cursor.series];
    const x = this.px(this.tx(s.x[this.cursor.index])), y = this.py(this.ty(s.y[this.cursor.index]));
    if (!Number.isFinite(x) || !Number.isFinite(y)) return;
    el('circle', { cx: x, cy: y, r: 5, fill: 'none', stroke: '#000000', 'stroke-width': 1.5 }, this.cursorLayer);
    const xName = this.result.xTitle.split(' = ')[0], yName = this.result.yTitle.split(' = ')[0];
    this.readout.textContent = `${s.name}: ${xName} = ${s.x[this.cursor.index]}, ${yName} = ${s.y[this.cursor.index]}`;
  }

  pointerMove(e) {
    if (!this.result || !this.svg) return;
    const { sx, sy } = this.dataAt(e.clientX, e.clientY);
    if (this.drag) {
      const x = Math.min(this.drag.sx, sx), y = Math.min(this.drag.sy, sy);
      Object.entries({ x, y, width: Math.abs(sx - this.drag.sx), height: Math.abs(sy - this.drag.sy), visibility: 'visible' })
        .forEach(([k, v]) => this.selection.setAttribute(k, v));
      return;
    }
    const hit = this.nearest(sx, sy);
    if (hit) {
      this.cursor = hit;
      this.drawCursor();
    }
  }

  dragStart(e) {
    if (!this.result || !this.svg || e.button !== 0) return;
    this.drag = this.dataAt(e.clientX, e.clientY);
    this.container.setPointerCapture(e.pointerId);
  }

  dragEnd(e) {
    if (!this.drag) return;
    const a = this.drag, b = this.dataAt(e.clientX, e.clientY);
    this.drag = null;
    this.selection.setAttribute('visibility', 'hidden');
    if (Math.abs(b.sx - a.sx) < 8 || Math.abs(b.sy - a.sy) < 8) return;
    const ux = (sx) => this.view.x0 + ((sx - AREA.left) / (AREA.right - AREA.left)) * (this.view.x1 - this.view.x0);
    const uy = (sy) => this.view.y0 + ((AREA.bottom - sy) / (AREA.bottom - AREA.top)) * (this.view.y1 - this.view.y0);
    this.view = { x0: ux(Math.min(a.sx, b.sx)), x1: ux(Math.max(a.sx, b.sx)), y0: uy(Math.max(a.sy, b.sy)), y1: uy(Math.min(a.sy, b.sy)) };
    this.draw();
  }

  key(e) {
    if (!this.result || !this.result.series.length) return;
    const n = this.result.series.length;
    if (!this.cursor) this.cursor = { series: 0, index: 0 };
    const c = this.cursor;
    if (e.key === 'ArrowRight') c.index = Math.min(c.index + 1, this.result.series[c.series].x.length - 1);
    else if (e.key === 'ArrowLeft') c.index = Math.max(c.index - 1, 0);
    else if (e.key === 'ArrowDown' || e.key === 'ArrowUp') {
      c.series = (c.series + (e.key === 'ArrowDown' ? 1 : n - 1)) % n;
      c.index = Math.min(c.index, this.result.series[c.series].x.length - 1);
    } else if (e.key === '+') { this.zoom(0.5); return; }
    else if (e.key === '-') { this.zoom(2); return; }
    else return;
    e.preventDefault();
    this.drawCursor();
  }

  // --- export ---

  svgText() {
    return '<?xml version="1.0" encoding="UTF-8"?>\n' + new XMLSerializer().serializeToString(this.svg);
  }

  downloadSvg() {
    if (!this.svg) return;
    download('fdravel-plot.svg', new Blob([this.svgText()], { type: 'image/svg+xml' }));
  }

  // The same drawing at twice its size as PNG.
  pngBlob() {
    return new Promise((resolve, reject) => {
      const image = new Image();
      image.onload = () => {
        const canvas = document.createElement('canvas');
        canvas.width = 2 * WIDTH;
        canvas.height = 2 * HEIGHT;
        const ctx = canvas.getContext('2d');
        ctx.scale(2, 2);
        ctx.drawImage(image, 0, 0);
        canvas.toBlob(resolve, 'image/png');
      };
      image.onerror = reject;
      image.src = 'data:image/svg+xml;charset=utf-8,' + encodeURIComponent(this.svgText());
    });
  }

  async downloadPng() {
    if (!this.svg) return;
    download('fdravel-plot.png', await this.pngBlob());
  }
}
