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

// Line breaks inside numbers and tables, measured on the page as rendered:
// - every number (digits with a decimal part and a percent sign) lies on
//   one line, except a run longer than `maxNumberChars` (the answers line of
//   the mail, which may break anywhere);
// - a label that opens a line of a list or table ("2)", "# 2:") stays on
//   the line of what follows it;
// - the answer grid keeps its columns: every cell ("  1:HD") whole, at a
//   whole number of cell widths from the first;
// - a ranking row that wraps goes on under its first item.
export function measureBreaks({ maxNumberChars }) {
  const where = (n) => (n.textContent || '').replace(/\s+/g, ' ').trim().slice(0, 40);
  const rectsOf = (node, start, end) => {
    const range = document.createRange();
    range.setStart(node, start);
    range.setEnd(node, end);
    return [...range.getClientRects()].filter((r) => r.width > 0 && r.height > 0);
  };
  const texts = [];
  const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
  for (let t; (t = walker.nextNode());) texts.push(t);
  // The first visible character at or after (text i, offset).
  const nextVisible = (i, offset) => {
    for (let k = i; k < texts.length; ++k) {
      const at = texts[k].data.slice(k === i ? offset : 0).search(/\S/);
      if (at >= 0) {
        const start = (k === i ? offset : 0) + at;
        const rects = rectsOf(texts[k], start, start + 1);
        if (rects.length) return rects[0];
      }
    }
    return null;
  };

  let numbers = 0;
  const brokenNumbers = [];
  let labels = 0;
  const strandedLabels = [];
  texts.forEach((t, i) => {
    for (const m of t.data.matchAll(/\d+(?:\.\d+)?%?/g)) {
      if (m[0].length > maxNumberChars) continue;
      ++numbers;
      const tops = rectsOf(t, m.index, m.index + m[0].length).map((r) => r.top);
      if (Math.max(...tops) - Math.min(...tops) > 1) brokenNumbers.push({ number: m[0], in: where(t.parentElement) });
    }
    const label = t.data.match(/^\s*(\d+\)|#\s*\d+:)/);
    if (label) {
      ++labels;
      const own = rectsOf(t, label[0].length - 1, label[0].length)[0];
      const next = nextVisible(i, label[0].length);
      if (own && next && (next.top >= own.bottom || next.bottom <= own.top)) {
        strandedLabels.push({ label: label[1], line: where(t) });
      }
    }
  });

  const cells = [...document.querySelectorAll('font[face="Courier"] > font[color]')]
    .filter((c) => /^\s*\d+:\S+\s*$/.test(c.textContent));
  const grid = { cells: cells.length, faults: [], perLine: 0 };
  if (cells.length) {
    const first = cells[0].getBoundingClientRect();
    const lines = new Map();
    for (const c of cells) {
      const parts = [...c.getClientRects()].filter((r) => r.width > 0);
      const columns = (parts[0].left - first.left) / first.width;
      if (parts.length !== 1) grid.faults.push({ cell: where(c), fault: 'cut across lines' });
      else if (Math.abs(columns - Math.round(columns)) > 0.05) grid.faults.push({ cell: where(c), fault: 'off the columns', columns });
      lines.set(Math.round(parts[0].top), (lines.get(Math.round(parts[0].top)) ?? 0) + 1);
    }
    grid.perLine = Math.max(...lines.values());
  }

  const rankRows = [...document.querySelectorAll('font[face="Courier"]')]
    .filter((r) => /^\s*#\s*\d+:/.test(r.textContent) && r.children.length === 2);
  const ranks = { rows: rankRows.length, wrapped: 0, faults: [] };
  for (const r of rankRows) {
    const [a, b] = [...r.children].map((c) => [...c.getClientRects()].filter((x) => x.width > 0));
    if (a.length !== 1 || b.length !== 1) ranks.faults.push({ row: where(r), fault: 'an item cut across lines' });
    else if (b[0].top > a[0].top + 1) {
      ++ranks.wrapped;
      if (Math.abs(b[0].left - a[0].left) > 1) ranks.faults.push({ row: where(r), fault: 'second item not under the first', at: b[0].left, first: a[0].left });
    }
  }
  return { numbers, brokenNumbers, labels, strandedLabels, grid, ranks };
}

// Every selector of the page's style block with the elements it matches, so
// that a rule that no longer selects what it was written for is noticed.
// `written` lists selectors as written in the source; they come back as the
// browser serialises them, to be compared with the sheet's.
export function measureStyleRules({ written }) {
  const split = (list) => {
    const out = [];
    let depth = 0;
    let start = 0;
    for (let i = 0; i < list.length; ++i) {
      if (list[i] === '(') ++depth;
      else if (list[i] === ')') --depth;
      else if (list[i] === ',' && depth === 0) {
        out.push(list.slice(start, i).trim());
        start = i + 1;
      }
    }
    out.push(list.slice(start).trim());
    return out;
  };
  const selectors = [];
  const collect = (rules) => {
    for (const rule of rules) {
      if (rule instanceof CSSStyleRule) selectors.push(...split(rule.selectorText));
      else if (rule instanceof CSSMediaRule) collect(rule.cssRules);
    }
  };
  for (const sheet of document.styleSheets) collect(sheet.cssRules);
  const serialise = (selector) => {
    const sheet = new CSSStyleSheet();
    sheet.insertRule(`${selector} {}`);
    return sheet.cssRules[0].selectorText;
  };
  const matches = Object.fromEntries(selectors.map((s) => [s, document.querySelectorAll(s).length]));
  return { matches, serialised: Object.fromEntries(written.map((s) => [s, serialise(s)])) };
}

// What two section-bound rules were written for, read from the rendered
// page: the rules that give a bar a background image (the stripes) select
// exactly the bars of the compared charts' past rows, whose labels carry
// `pastWord`; the chart rows from the line charts on (`linesHeading`) plan
// for 40 label characters, the others for 27.
export function measureRuleTargets({ pastWord, linesHeading }) {
  const where = (e) => (e.textContent || '').replace(/\s+/g, ' ').trim().slice(0, 40);
  const rows = [...document.querySelectorAll('font[color] > font[face="Courier"]:first-child')]
    .filter((l) => /%:\s*$/.test(l.textContent) && !l.previousSibling)
    .map((l) => l.parentElement);
  const striping = [];
  const collect = (rules) => {
    for (const rule of rules) {
      if (rule instanceof CSSStyleRule && /gradient/.test(rule.style.backgroundImage)) striping.push(rule.selectorText);
      else if (rule instanceof CSSMediaRule) collect(rule.cssRules);
    }
  };
  for (const sheet of document.styleSheets) collect(sheet.cssRules);
  const striped = new Set(striping.flatMap((s) => [...document.querySelectorAll(s)]).map((e) => e.parentElement));
  const past = rows.filter((r) => r.firstElementChild.textContent.normalize('NFC').includes(pastWord));
  const pastRows = {
    past: past.length,
    unstriped: past.filter((r) => !striped.has(r)).map(where),
    wronglyStriped: [...striped].filter((r) => !past.includes(r)).map(where),
  };
  const lines = [...document.querySelectorAll('h1')].find((h) => h.textContent.normalize('NFC') === linesHeading);
  const labelChars = [];
  for (const r of rows) {
    const planned = lines && (lines.compareDocumentPosition(r) & Node.DOCUMENT_POSITION_FOLLOWING) ? '40' : '27';
    const got = getComputedStyle(r).getPropertyValue('--label-chars').trim();
    if (got !== planned) labelChars.push({ row: where(r), planned, got });
  }
  return { rows: rows.length, linesHeading: Boolean(lines), pastRows, labelChars };
}

// The summary that leads the report: where its heading is, whether each of
// its links leads to the heading it names, the one main landmark, the
// smallest chart label, and the words that begin and end the summary (to
// find its page on paper).
export function measureSummary({ summaryId }) {
  const words = (text) => text.normalize('NFC').split(/\s+/).filter(Boolean);
  const heading = document.getElementById(summaryId);
  const list = heading?.nextElementSibling?.nextElementSibling;
  const links = [...(document.querySelector('nav')?.querySelectorAll('a') ?? [])].map((a) => {
    const target = document.getElementById(decodeURIComponent(new URL(a.href).hash.slice(1)));
    return { text: a.textContent, href: a.getAttribute('href'), target: target?.nodeName ?? null,
      same: target?.textContent === a.textContent };
  });
  const mains = document.querySelectorAll('main');
  const headings = [...document.querySelectorAll('h1')];
  const labels = [...document.querySelectorAll('font[face="Courier"]')].filter((l) => /%:\s*$/.test(l.textContent));
  const items = list?.nodeName === 'UL' ? [...list.children] : [];
  return {
    headingBottom: heading ? heading.getBoundingClientRect().bottom + window.scrollY : Infinity,
    headingText: heading?.textContent ?? '',
    items: items.length,
    first: heading ? words(heading.textContent) : [],
    last: items.length ? words(items.at(-1).textContent).slice(-2) : [],
    links,
    mains: mains.length,
    headingsInMain: headings.filter((h) => mains[0]?.contains(h)).length,
    headings: headings.length,
    smallestLabelPx: Math.min(...labels.map((l) => parseFloat(getComputedStyle(l).fontSize))),
  };
}

// The parts of the page that print must not cut, in page order, each as
// the words that begin and end it: every chart (and the first words of each
// of its rows), every ranking table (header and rows), and every heading (a
// section heading or a bold line above a chart or table) with the first
// words after it.
export function printUnits() {
  const words = (text) => text.normalize('NFC').split(/\s+/).filter(Boolean);
  const outer = document.querySelector('main');
  const isRow = (e) => e?.nodeName === 'FONT' && e.firstElementChild?.matches('font[face="Courier"]') &&
    /%:\s*$/.test(e.firstElementChild.textContent) && e.firstChild === e.firstElementChild;
  // The node before, passing over line-end text.
  const before = (e) => {
    let n = e.previousSibling;
    while (n && n.nodeType === Node.TEXT_NODE && !n.data.trim()) n = n.previousSibling;
    return n;
  };
  const isRank = (e) => e?.matches('font[face="Courier"]') && /^\s*#\s*\d+:/.test(e.textContent) && e.children.length === 2;
  // The text that follows a node, up to `count` words.
  const after = (node, count) => {
    const found = [];
    for (let n = node; n && found.length < count;) {
      if (n.nextSibling) n = n.nextSibling;
      else {
        while (n && !n.nextSibling) n = n.parentNode;
        if (!n) break;
        n = n.nextSibling;
      }
      if (n.nodeType === Node.TEXT_NODE) found.push(...words(n.data));
      else if (n.nodeType === Node.ELEMENT_NODE && n.textContent.trim()) {
        found.push(...words(n.textContent));
        n = n.lastChild ?? n;
        while (n.lastChild) n = n.lastChild;
      }
    }
    return found.slice(0, count);
  };
  const units = [];
  const children = [...outer.children];
  for (let i = 0; i < children.length; ++i) {
    const e = children[i];
    if (isRow(e) && !isRow(e.previousElementSibling?.previousElementSibling)) {
      const rows = [e];
      while (isRow(rows.at(-1).nextElementSibling?.nextElementSibling)) rows.push(rows.at(-1).nextElementSibling.nextElementSibling);
      // Each row also by its label, to find the page it is printed on.
      units.push({ kind: 'chart', first: words(e.textContent).slice(0, 3), last: words(rows.at(-1).textContent).slice(-2),
        rows: rows.map((r) => words(r.textContent).slice(0, 3)) });
    } else if (isRank(e) && !isRank(e.previousElementSibling?.previousElementSibling)) {
      let last = e;
      while (isRank(last.nextElementSibling?.nextElementSibling)) last = last.nextElementSibling.nextElementSibling;
      const header = e.previousElementSibling;
      units.push({ kind: 'ranking table', first: words(header.textContent).slice(0, 3), last: words(last.textContent).slice(-2) });
    } else if (e.nodeName === 'H1' ||
      (e.nodeName === 'B' && e.nextSibling?.nodeName === 'BR' && /^(BR|UL|H1)$/.test(before(e)?.nodeName))) {
      units.push({ kind: 'heading', first: words(e.textContent), last: after(e, 2) });
    }
  }
  return units;
}

// The overview page of kav3-results (index.htm), as laid out: its width
// against the window's, the smallest text, the charts' text alternatives,
// every link and id (to resolve them outside the page), script in the
// markup, and places worth a screenshot.
export function measureOverview({ minTextPx: wantedTextPx }) {
  const doc = document.documentElement;
  const box = (e) => e.getBoundingClientRect();
  const where = (e) => (e.textContent || '').replace(/\s+/g, ' ').trim().slice(0, 40) || e.outerHTML.slice(0, 60);
  // What reaches past the window and is not inside a region that scrolls on its own.
  const scrolls = (e) => e.closest('.scroll') !== null;
  const widest = [...document.body.querySelectorAll('*')]
    .filter((e) => box(e).right > doc.clientWidth + 0.5 && !scrolls(e))
    .slice(0, 5)
    .map((e) => ({ element: e.nodeName, text: where(e), right: box(e).right }));
  const smallText = [];
  let minTextPx = Infinity;
  const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
  for (let t; (t = walker.nextNode());) {
    if (!/\S/.test(t.data) || t.parentElement.closest('svg')) continue;
    const px = parseFloat(getComputedStyle(t.parentElement).fontSize);
    minTextPx = Math.min(minTextPx, px);
    if (px < wantedTextPx) smallText.push({ text: where(t.parentElement), px });
  }
  const charts = [...document.querySelectorAll('svg')];
  const unnamed = charts.filter((s) => s.getAttribute('role') !== 'img' ||
    !document.getElementById(s.getAttribute('aria-labelledby') ?? '')?.textContent.match(/\d+-\d+: \d+/));
  const scriptsInDom = [...document.querySelectorAll('*')].flatMap((e) =>
    [...e.attributes]
      .filter((a) => /^on/i.test(a.name) || /^\s*javascript:/i.test(a.value))
      .map((a) => `${e.nodeName} ${a.name}`)
      .concat(e.nodeName === 'SCRIPT' ? ['SCRIPT'] : []));
  const top = (selector) => {
    const e = document.querySelector(selector);
    return e ? Math.round(box(e).top + window.scrollY) : 0;
  };
  return {
    clientWidth: doc.clientWidth,
    scrollWidth: doc.scrollWidth,
    widest,
    minTextPx,
    smallText: smallText.slice(0, 8),
    charts: charts.length,
    unnamedCharts: unnamed.map((s) => s.outerHTML.slice(0, 80)),
    links: [...document.querySelectorAll('a[href]')].map((a) => a.getAttribute('href')),
    ids: [...document.querySelectorAll('[id]')].map((e) => e.id),
    rows: document.querySelectorAll('#danh-sach ~ .scroll tbody tr').length,
    scriptsInDom,
    landmarks: { cohort: top('#ca-nhom'), quality: top('#chat-luong'), index: top('#danh-sach') },
  };
}
