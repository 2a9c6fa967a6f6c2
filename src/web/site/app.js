// The page: reads its controls, asks the core (varguna.wasm, through the session calls of its
// bindings) and shows the answer. Every rule of the calculation, the edits' check included, is
// the core's; this file only moves texts between the controls and the core.
import VargunaModule from './varguna.js';

// One session of the core: texts go in as UTF-8 through its input buffer, answers come back as
// JSON texts.
class Core {
  constructor(module) {
    this.module = module;
    this.session = module._varguna_open();
    this.encoder = new TextEncoder();
    this.decoder = new TextDecoder();
  }

  write(texts) {
    const bytes = texts.map((t) => this.encoder.encode(t));
    const size = bytes.reduce((n, b) => n + b.length, 0);
    const at = this.module._varguna_input(this.session, size);
    let offset = at;
    for (const b of bytes) {
      this.module.HEAPU8.set(b, offset);
      offset += b.length;
    }
    return bytes.map((b) => b.length);
  }

  read(pointer) {
    const heap = this.module.HEAPU8;
    let end = pointer;
    while (heap[end] !== 0) end += 1;
    return JSON.parse(this.decoder.decode(heap.subarray(pointer, end)));
  }

  setup() {
    return this.read(this.module._varguna_setup(this.session));
  }

  edit(index, text, caret) {
    this.write([text]);
    return this.read(this.module._varguna_edit(this.session, index, caret));
  }

  calculate(region, insulation, texts, carets) {
    const lengths = this.write(texts);
    return this.read(this.module._varguna_calculate(this.session, region, insulation,
      lengths[0], carets[0], lengths[1], carets[1], lengths[2], carets[2]));
  }
}

const byId = (id) => document.getElementById(id);
// The edits in the order the core numbers them: area, extra power, consumers.
const edits = [byId('area'), byId('extra'), byId('consumers')];
const linkNames = ['area', 'extra', 'consumers'];

function element(tag, text, attributes = {}) {
  const e = document.createElement(tag);
  if (text !== undefined) e.textContent = text;
  for (const [name, value] of Object.entries(attributes)) e.setAttribute(name, value);
  return e;
}

function fillSelect(select, items) {
  items.forEach((item, i) => select.append(element('option', item, { value: String(i) })));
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

function showBoilers(headers, boilers) {
  const table = byId('boilers');
  table.querySelectorAll('thead th').forEach((th, i) => { th.textContent = headers[i]; });
  const body = table.tBodies[0];
  body.replaceChildren();
  for (const b of boilers) {
    const row = element('tr');
    row.append(element('td', b.model, { 'data-label': headers[0] }));
    row.append(element('td', b.power, { 'data-label': headers[1] }));
    const cell = element('td', undefined, { 'data-label': headers[2] });
    const href = safeAddress(b.address);
    cell.append(href ? element('a', b.address, { href, rel: 'noopener', target: '_blank' })
      : document.createTextNode(b.address));
    row.append(cell);
    body.append(row);
  }
  byId('selection-count').textContent = boilers.length
    ? `Подходящие котлы: ${boilers.length}` : 'Подходящих котлов в каталоге нет';
  byId('selection').hidden = false;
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
    ['Дата расчета', new Date().toLocaleDateString('ru-RU')],
    ['Климатический район', byId('region').selectedOptions[0]?.textContent ?? ''],
    ['Теплоизоляция помещения (дома)', byId('insulation').selectedOptions[0]?.textContent ?? ''],
    ...edits.map((edit) => [edit.labels[0].textContent, edit.value]),
  ];
  for (const [name, value] of rows) summary.append(element('dt', name), element('dd', value));
}

function calculate(core, setup) {
  const texts = edits.map((e) => e.value);
  const carets = edits.map((e) => e.selectionStart ?? e.value.length);
  const answer = core.calculate(chosen(byId('region')), chosen(byId('insulation')), texts, carets);
  answer.edits.forEach((a, i) => apply(edits[i], a));
  byId('power').value = answer.power;
  byId('volume').value = answer.volume;
  byId('alert').textContent = answer.ok ? '' : answer.error;
  showSummary();
  if (!answer.ok) {
    byId('selection').hidden = true;
    byId('explanation').hidden = true;
    byId('share').hidden = true;
    return;
  }
  showBoilers(setup.headers, answer.boilers);
  // The explanation, line by line as the companion's calc --explain prints it.
  byId('explanation-lines').replaceChildren(
    ...answer.explanation.map((line) => element('div', line)));
  byId('explanation').hidden = false;
  const link = linkFor(setup);
  byId('link').href = link;
  byId('share').hidden = false;
  byId('copied').textContent = '';
}

// The inputs of a link made by linkFor, typed into the controls as a user would.
function readLink(core, setup) {
  const params = new URLSearchParams(location.hash.slice(1));
  if (![...params.keys()].length) return false;
  const region = setup.region_keys.indexOf(params.get('region'));
  if (region >= 0) byId('region').value = String(region);
  const insulation = Number(params.get('insulation'));
  if (params.has('insulation') && insulation >= 0 && insulation < setup.insulation.length) {
    byId('insulation').value = String(insulation);
  }
  edits.forEach((edit, i) => {
    if (!params.has(linkNames[i])) return;
    edit.value = params.get(linkNames[i]);
    apply(edit, core.edit(i, edit.value, edit.value.length));
  });
  return true;
}

async function copyLink() {
  const href = byId('link').href;
  try {
    await navigator.clipboard.writeText(href);
    byId('copied').textContent = 'Ссылка скопирована';
  } catch {
    // Without the clipboard the address is put in the address bar, to be copied from there.
    history.replaceState(null, '', href);
    byId('copied').textContent = 'Ссылка в адресной строке';
  }
}

async function start() {
  const core = new Core(await VargunaModule());
  const setup = core.setup();
  fillSelect(byId('region'), setup.regions);
  fillSelect(byId('insulation'), setup.insulation);
  byId('explanation').querySelector('summary').textContent = setup.explanation_heading;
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
  if (readLink(core, setup)) {
    insulation.dispatchEvent(new Event('change'));
    calculate(core, setup);
  }
  byId('calculate').disabled = false;
  byId('loading').remove();
  document.documentElement.dataset.ready = 'true';
  performance.mark('varguna-ready');
}

// The worker that keeps the page for offline use is registered once the page is ready, so that
// filling its cache does not delay the first calculation.
start().then(() => {
  if ('serviceWorker' in navigator) navigator.serviceWorker.register('./sw.js').catch(() => {});
});
