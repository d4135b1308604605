// Runs inside the page (serialised by check.mjs, so it uses nothing from
// outside): measures the layout of the report as rendered and returns plain
// data. The chart rows are found by the report's structure, not by the page's
// style rules: a fixed-font label that ends with a percentage ("...%: "),
// followed, before the next line break, by its bar swatches (none for an
// empty ray-6 bar).
export function measurePage({ minContrast, minTextPx: wantedTextPx }) {
  const doc = document.documentElement;
  const isSwatch = (e) => e.matches('span[style*="background-color"]');
  const textRects = (node) => {
    const range = document.createRange();
    range.selectNodeContents(node);
    return [...range.getClientRects()].filter((r) => r.width > 0 && r.height > 0);
  };
  const box = (e) => e.getBoundingClientRect();
  const where = (e) => (e.textContent || '').replace(/\s+/g, ' ').trim().slice(0, 40) || e.outerHTML.slice(0, 60);

  // ---- chart rows ----
  const rows = [];
  for (const label of document.querySelectorAll('font[face="Courier"]')) {
    const bar = [];
    for (let n = label.nextSibling; n && n.nodeName !== 'BR'; n = n.nextSibling) {
      if (n.nodeType !== Node.ELEMENT_NODE) continue;
      if (isSwatch(n)) bar.push(n);
      bar.push(...[...n.querySelectorAll('span')].filter(isSwatch));
    }
    if (/%:\s*$/.test(label.textContent)) rows.push({ label, bar });
  }
  const brokenRows = [];
  for (const { label, bar } of rows) {
    const rects = textRects(label);
    const top = Math.min(...rects.map((r) => r.top));
    const bottom = Math.max(...rects.map((r) => r.bottom));
    const right = Math.max(...rects.map((r) => r.right));
    if (rects.some((r) => Math.abs(r.top - top) > 1)) {
      brokenRows.push({ row: where(label), fault: 'label on more than one line' });
      continue;
    }
    for (const s of bar) {
      const parts = [...s.getClientRects()].filter((r) => r.width > 0);
      if (parts.length === 0) continue;  // an empty bar
      const mid = (parts[0].top + parts[0].bottom) / 2;
      if (parts.length > 1 || mid < top || mid > bottom || parts[0].left < right - 1) {
        brokenRows.push({ row: where(label), fault: 'bar not beside its label', label: [top, bottom, right], bar: parts[0] });
        break;
      }
      if (parts[0].right > doc.clientWidth) {
        brokenRows.push({ row: where(label), fault: 'bar beyond the window', right: parts[0].right });
        break;
      }
    }
  }

  // ---- the difference charts' centre markers: black swatches around an empty font ----
  const markers = rows.flatMap((r) => r.bar).filter((s) =>
    /:\s*black/i.test(s.getAttribute('style')) && s.firstElementChild?.nodeName === 'FONT' && s.textContent === '');
  const centre = { charts: 0, faults: [] };
  let previous = null;
  for (const m of markers) {
    const b = box(m);
    if (b.width < 1 || b.height < 8) centre.faults.push({ marker: where(m.parentElement), fault: 'not visible', box: b });
    if (!previous || Math.abs(b.top - previous.bottom) > 1.5) {
      ++centre.charts;  // the first row of a chart
    } else if (Math.abs(b.left - previous.left) > 0.5) {
      centre.faults.push({ marker: where(m.parentElement), fault: 'centre moves', at: b.left, before: previous.left });
    }
    previous = b;
  }

  // ---- text: sizes, line lengths, contrast ----
  const chartText = new Set(rows.map((r) => r.label));
  for (const { label } of rows) {
    // The column header above the response-pattern rows scales with them.
    const br = label.previousElementSibling;
    const header = br?.nodeName === 'BR' ? br.previousElementSibling : null;
    if (header?.matches('font[face="Courier"]') && !header.querySelector('br')) chartText.add(header);
  }
  const inChart = (e) => [...chartText].some((c) => c.contains(e));
  const parseColour = (s) => {
    const m = s.match(/rgba?\(([\d.]+),?\s*([\d.]+),?\s*([\d.]+)(?:[,/]\s*([\d.]+))?\)/);
    return m ? [+m[1], +m[2], +m[3], m[4] === undefined ? 1 : +m[4]] : null;
  };
  const luminance = ([r, g, b]) => {
    const lin = (c) => ((c /= 255) <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4);
    return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
  };
  const background = (e) => {
    for (let a = e; a; a = a.parentElement) {
      const c = parseColour(getComputedStyle(a).backgroundColor);
      if (c && c[3] > 0) return c;
    }
    return [255, 255, 255, 1];
  };

  const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
  const smallText = [];
  const lowContrast = [];
  let minTextPx = Infinity;
  let widestParagraphEm = 0;
  let charsPerLine = 0;
  const seen = new Set();
  for (let t; (t = walker.nextNode());) {
    if (!/\S/.test(t.data)) continue;  // whitespace only: grey bar cells, lead-ins
    const e = t.parentElement;
    const style = getComputedStyle(e);
    const px = parseFloat(style.fontSize);
    const fixed = e.closest('font[face="Courier"]');
    if (!inChart(e)) {
      if (px < minTextPx) minTextPx = px;
      if (px < wantedTextPx) smallText.push({ text: where(e), px });
    }
    if (!fixed && t.data.length >= 200) {
      const rects = textRects(t);
      const width = Math.max(...rects.map((r) => r.right)) - Math.min(...rects.map((r) => r.left));
      widestParagraphEm = Math.max(widestParagraphEm, width / px);
      const lines = new Set(rects.map((r) => Math.round(r.top))).size;
      if (lines > 1) charsPerLine = Math.max(charsPerLine, Math.round(t.data.length / lines));
    }
    if (seen.has(e)) continue;
    seen.add(e);
    const fg = parseColour(style.color);
    const bg = background(e);
    const blended = fg.slice(0, 3).map((c, i) => c * fg[3] + bg[i] * (1 - fg[3]));
    const [hi, lo] = [luminance(blended), luminance(bg)].sort((a, b) => b - a);
    const ratio = (hi + 0.05) / (lo + 0.05);
    if (ratio < minContrast) lowContrast.push({ text: where(e), colour: style.color, background: bg.join(','), ratio: +ratio.toFixed(2) });
  }

  // ---- what makes the page wider than the window ----
  const widest = [...document.body.querySelectorAll('*')]
    .filter((e) => box(e).right > doc.clientWidth + 0.5)
    .slice(0, 5)
    .map((e) => ({ element: e.nodeName, text: where(e), right: box(e).right }));

  // ---- no script ----
  const scriptsInDom = [...document.querySelectorAll('*')].flatMap((e) =>
    [...e.attributes]
      .filter((a) => /^on/i.test(a.name) || /^\s*javascript:/i.test(a.value))
      .map((a) => `${e.nodeName} ${a.name}`)
      .concat(e.nodeName === 'SCRIPT' ? ['SCRIPT'] : []));

  // Places worth a screenshot: the first chart, the first difference chart,
  // the response patterns.
  const heading = (text) => [...document.querySelectorAll('h1')].find((h) => h.textContent === text);
  const scrollY = (e) => (e ? Math.round(box(e).top + window.scrollY) : 0);
  const cellRow = rows.find((r) => r.bar.some((s) => s.textContent.length > 10));
  const cell = cellRow ? cellRow.bar.find((s) => s.textContent.length > 10) : null;

  return {
    compatMode: document.compatMode,
    logo: document.images[0]?.src ?? '',
    clientWidth: doc.clientWidth,
    scrollWidth: doc.scrollWidth,
    rows: rows.length,
    brokenRows,
    centre,
    minTextPx,
    smallText,
    widestParagraphEm,
    charsPerLine,
    lowContrast,
    widest,
    scriptsInDom,
    chartFontPx: parseFloat(getComputedStyle(rows[0].label).fontSize),
    cellPx: cell ? box(cell).width / cell.textContent.length : 0,
    landmarks: {
      chart: scrollY(rows[0].label) - 100,
      difference: scrollY(markers[0]) - 100,
      lines: scrollY(heading('DUONG LOI CUNG')),
      rankings: scrollY(heading('NHUNG DAO TAM CAO NHAT')) + 1400,
      patterns: scrollY(rows[rows.length - 14].label) - 100,
      listing: scrollY(heading('DAP UNG NHAN DINH')) + 3000,
      mail: scrollY(document.querySelector('blockquote')) - 100,
    },
  };
}
