// The page: reads its controls, asks the core (core.js) and shows the answer. Every rule of the
// calculation, the edits' check included, is the core's, and every text is the core's answer or
// the page's generated HTML; this file only moves texts between the controls and the core.

const byId = (id) => document.getElementById(id);
// The edits in the order the core numbers them: area, extra power, consumers.
const edits = [byId('area'), byId('extra'), byId('consumers')];
const linkNames = ['area', 'extra', 'consumers'];
// How long the core may take to load before the page says it cannot.
const loadLimitMs = 10000;

function element(tag, text, attributes = {}) {
  const e = document.createElement(tag);
  if (text !== undefined) e.textContent = text;
  for (const [name, value] of Object.entries(attributes)) e.setAttribute(name, value);
  return e;
}

function chosen(select) {
  return select.value === '' ? -1 : Number(select.value);
}

// A refused text goes back with the caret where the core says.
function apply(edit, answer) {
  if (answer.action !== 'restore') return;
  edit.value = answer.text;
  edit.setSelectionRange(answer.caret, answer.caret);
}

function safeAddress(address) {
  return /^https?:\/\//i.test(address) ? address : null;
}

// The boilers table's column heads, which a narrow screen writes before each cell.
const boilerHeads = [...byId('boilers').querySelectorAll('thead th')].map((th) => th.textContent);
// The what-if table's cells by region and insulation.
const gridCells = new Map([...byId('grid').querySelectorAll('td[data-region]')]
  .map((td) => [`${td.dataset.region} ${td.dataset.insulation}`, td]));

function showBoilers(setup, boilers) {
  const headers = boilerHeads;
  const body = byId('boilers').tBodies[0];
  body.replaceChildren();
  for (const b of boilers) {
    const row = element('tr');
    row.append(element('td', b.model, { 'data-label': headers[0] }));
    row.append(element('td', b.power, { 'data-label': headers[1] }));
    row.append(element('td', b.margin, { 'data-label': headers[2] }));
    const cell = element('td', undefined, { 'data-label': headers[3] });
    const href = safeAddress(b.address);
    cell.append(href ? element('a', b.address, { href, rel: 'noopener', target: '_blank' })
      : document.createTextNode(b.address));
    row.append(cell);
    body.append(row);
  }
  byId('selection-count').textContent = boilers.length
    ? `${setup.suitable_count}: ${boilers.length}` : setup.no_suitable;
  byId('selection').hidden = false;
}

// The what-if table: each cell the power of its region and insulation, the chosen pair marked.
function showGrid(grid, region, insulation) {
  const table = byId('grid');
  for (const cell of grid) {
    const td = gridCells.get(`${cell.region} ${cell.insulation}`);
    td.textContent = cell.ok ? cell.power : '—';
    if (cell.region === region && cell.insulation === insulation) {
      td.setAttribute('aria-current', 'true');
      td.append(element('span', ` (${table.dataset.chosen})`, { class: 'visually-hidden' }));
    } else {
      td.removeAttribute('aria-current');
    }
  }
  byId('what-if').hidden = false;
}

function linkFor(setup) {
  const params = new URLSearchParams();
  const region = chosen(byId('region'));
  const insulation = chosen(byId('insulation'));
  if (region >= 0) params.set('region', setup.region_keys[region]);
  if (insulation >= 0) params.set('insulation', String(insulation));
  edits.forEach((edit, i) => params.set(linkNames[i], edit.value));
  return `${location.origin}${location.pathname}#${params}`;
}

function showSummary() {
  const summary = byId('summary');
  summary.replaceChildren();
  const rows = [
    [summary.dataset.date, new Date().toLocaleDateString('ru-RU')],
    ...['region', 'insulation'].map((id) => [byId(id).labels[0].textContent,
      byId(id).selectedOptions[0]?.textContent ?? '']),
    ...edits.map((edit) => [edit.labels[0].textContent, edit.value]),
  ];
  for (const [name, value] of rows) summary.append(element('dt', name), element('dd', value));
}

function calculate(core, setup) {
  const texts = edits.map((e) => e.value);
  const carets = edits.map((e) => e.selectionStart ?? e.value.length);
  const region = chosen(byId('region'));
  const insulation = chosen(byId('insulation'));
  const answer = core.calculate(region, insulation, texts, carets);
  answer.edits.forEach((a, i) => apply(edits[i], a));
  byId('power').value = answer.power;
  byId('volume').value = answer.volume;
  byId('alert').textContent = answer.ok ? '' : answer.error;
  showSummary();
  if (!answer.ok) {
    for (const id of ['selection', 'what-if', 'explanation', 'share']) byId(id).hidden = true;
    return;
  }
  showBoilers(setup, answer.boilers);
  showGrid(answer.grid, region, insulation);
  // The explanation, line by line as the companion's calc --explain prints it.
  byId('explanation-lines').replaceChildren(
    ...answer.explanation.map((line) => element('div', line)));
  byId('explanation').hidden = false;
  byId('link').href = linkFor(setup);
  byId('share').hidden = false;
  byId('copied').textContent = '';
}

// The inputs of a link made by linkFor, typed into the controls as a user would; what the link
// lacks or has wrong stays as a fresh page has it.
function readLink(core, setup) {
  const params = new URLSearchParams(location.hash.slice(1));
  if (![...params.keys()].length) return false;
  const region = setup.region_keys.indexOf(params.get('region'));
  byId('region').value = region >= 0 ? String(region) : '';
  const insulation = Number(params.get('insulation'));
  const known = params.has('insulation') && Number.isInteger(insulation) && insulation >= 0
    && insulation < setup.insulation_count;
  byId('insulation').value = known ? String(insulation) : '';
  edits.forEach((edit, i) => {
    edit.value = setup.edits[i];
    core.edit(i, edit.value, 0);
    if (!params.has(linkNames[i])) return;
    edit.value = params.get(linkNames[i]);
    apply(edit, core.edit(i, edit.value, edit.value.length));
  });
  return true;
}

async function copyLink() {
  const copied = byId('copied');
  const href = byId('link').href;
  try {
    await navigator.clipboard.writeText(href);
    copied.textContent = copied.dataset.copied;
  } catch {
    // Without the clipboard the address is put in the address bar, to be copied from there.
    history.replaceState(null, '', href);
    copied.textContent = copied.dataset.addressBar;
  }
}

// The help and agreement texts: modal dialogs that close with Escape or their button and give
// the focus back to the control that opened them.
function wireDialogs() {
  for (const opener of document.querySelectorAll('[data-opens]')) {
    const dialog = byId(opener.dataset.opens);
    opener.addEventListener('click', () => dialog.showModal());
    dialog.querySelector('.close').addEventListener('click', () => dialog.close());
    dialog.addEventListener('close', () => opener.focus());
  }
}

function followLink(core, setup) {
  if (!readLink(core, setup)) return;
  byId('insulation').dispatchEvent(new Event('change'));
  calculate(core, setup);
}

function start(core) {
  const setup = core.setup();
  edits.forEach((edit, i) => {
    edit.value = setup.edits[i];
    // A phone's keyboard for the edit's number form.
    edit.inputMode = setup.forms[i] === 'integer' ? 'numeric' : 'decimal';
    edit.addEventListener('input', () => apply(edit, core.edit(i, edit.value, edit.selectionStart)));
  });
  const insulation = byId('insulation');
  insulation.addEventListener('change', () => {
    insulation.title = insulation.selectedOptions[0]?.textContent ?? '';
  });
  // The button, and Enter in any control, as the window's default button; no form is
  // submitted, so nothing but the calculation runs.
  byId('calculate').addEventListener('click', () => calculate(core, setup));
  byId('inputs').addEventListener('keydown', (event) => {
    if (event.key !== 'Enter' || event.target === byId('calculate')) return;
    event.preventDefault();
    calculate(core, setup);
  });
  byId('copy').addEventListener('click', copyLink);
  byId('print').addEventListener('click', () => window.print());
  // Paper gets the explanation unfolded.
  let wasOpen = false;
  window.addEventListener('beforeprint', () => {
    wasOpen = byId('explanation').open;
    byId('explanation').open = true;
  });
  window.addEventListener('afterprint', () => { byId('explanation').open = wasOpen; });
  // A shared link opened in this tab while the page is open computes as a fresh load does.
  window.addEventListener('hashchange', () => followLink(core, setup));
  followLink(core, setup);
  byId('calculate').disabled = false;
  byId('loading').remove();
  document.documentElement.dataset.ready = 'true';
  performance.mark('varguna-ready');
}

// The loading line gives way to an alert saying the calculator could not load or start (its
// first call, the setup, is part of starting).
function failed() {
  byId('loading')?.remove();
  const alert = byId('load-failure');
  alert.textContent = alert.dataset.text;
  document.documentElement.dataset.ready = 'failed';
}

wireDialogs();
const limit = new Promise((resolve, reject) => {
  setTimeout(() => reject(new Error('the core took too long to load')), loadLimitMs);
});
// The worker that keeps the page for offline use is registered once the page is ready, so that
// filling its cache does not delay the first calculation.
// core.js is imported here, not at the top, so that a failed download of it or of what it
// imports reaches the alert instead of stopping this module.
const core = import('./core.js').then(({ loadCore }) => loadCore());
Promise.race([core, limit]).then(start).then(() => {
  if ('serviceWorker' in navigator) navigator.serviceWorker.register('./sw.js').catch(() => {});
}, failed);
