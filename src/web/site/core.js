// What talks to the core: loads varguna.js and varguna.wasm and makes the core's one call, a JSON
// request in and a JSON answer out, through the module's own string helpers.

export class Core {
  constructor(module) {
    this.module = module;
  }

  // The answer to `request` ({ op, ...inputs }); a request the core cannot read throws.
  call(request) {
    const text = this.module.allocateUTF8(JSON.stringify(request));
    try {
      const answer = JSON.parse(this.module.UTF8ToString(
        this.module.ccall('varguna_call', 'number', ['number'], [text])));
      if (answer.fault !== undefined) throw new Error(answer.fault);
      return answer;
    } finally {
      this.module._free(text);
    }
  }

  setup() {
    return this.call({ op: 'setup' });
  }

  // The edit `edit` (0 area, 1 extra power, 2 consumers) changed to `text`, the caret at `caret`.
  edit(edit, text, caret) {
    return this.call({ op: 'edit', edit, text, caret });
  }

  // The calculate button; a region or insulation of -1 is no choice.
  calculate(region, insulation, texts, carets) {
    return this.call({ op: 'calculate', region, insulation, texts, carets });
  }
}

// Loads the core; rejects when the browser has no WebAssembly or a download fails or is damaged
// (the loader is imported here rather than at the top, so that its failure is one too).
export async function loadCore() {
  if (typeof WebAssembly !== 'object') throw new Error('no WebAssembly');
  const loader = await import('./varguna.js');
  return new Core(await loader.default());
}
