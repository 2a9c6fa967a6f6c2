// A static file server for the web edition's site folder, on the loopback address only: the
// files as they are, gzip-compressed when the browser accepts it and revalidated by their
// ETag (as a static host does), with the types a browser needs for the module, the WebAssembly
// and the manifest.
// Usage: node scripts/lib/serve_site.mjs SITE_DIR [PORT]      (default 8080; 0 picks a free one)
import { createHash } from 'node:crypto';
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { pathToFileURL } from 'node:url';
import { gzipSync } from 'node:zlib';

const contentTypes = {
  '.html': 'text/html; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
};

// Resolves to the listening server; server.url is its address.
export function serveSite(siteDir, port = 8080) {
  const root = resolve(siteDir);
  // Each file read and compressed once, as a static host keeps its compressed copies; read
  // again when it changes.
  const files = new Map();
  async function load(file) {
    const { mtimeMs, size } = await stat(file);
    const known = files.get(file);
    if (known && known.mtimeMs === mtimeMs && known.size === size) return known;
    const body = await readFile(file);
    const entry = {
      mtimeMs,
      size,
      body,
      gzip: gzipSync(body, { level: 9 }),
      etag: `"${createHash('sha1').update(body).digest('hex')}"`,
    };
    files.set(file, entry);
    return entry;
  }
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    let file = normalize(join(root, path));
    if (file !== root && !file.startsWith(root + sep)) {
      response.writeHead(403).end();
      return;
    }
    if (path.endsWith('/')) file = join(file, 'index.html');
    let entry;
    try {
      entry = await load(file);
    } catch {
      response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
      return;
    }
    // Kept by the browser but asked again every time; an unchanged file costs a 304.
    const headers = {
      'Content-Type': contentTypes[extname(file)] ?? 'application/octet-stream',
      'Cache-Control': 'no-cache',
      ETag: entry.etag,
    };
    if (request.headers['if-none-match'] === entry.etag) {
      response.writeHead(304, headers).end();
      return;
    }
    let body = entry.body;
    if (/\bgzip\b/.test(request.headers['accept-encoding'] ?? '')) {
      body = entry.gzip;
      headers['Content-Encoding'] = 'gzip';
    }
    headers['Content-Length'] = body.length;
    response.writeHead(200, headers);
    response.end(request.method === 'HEAD' ? undefined : body);
  });
  // Every byte written to the browsers, headers included, for the load benchmark.
  const sockets = new Set();
  let closedBytes = 0;
  server.on('connection', (socket) => {
    sockets.add(socket);
    socket.on('close', () => {
      closedBytes += socket.bytesWritten;
      sockets.delete(socket);
    });
  });
  server.bytesSent = () => [...sockets].reduce((n, s) => n + s.bytesWritten, closedBytes);
  return new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(port, '127.0.0.1', () => {
      server.url = `http://127.0.0.1:${server.address().port}/`;
      done(server);
    });
  });
}

if (import.meta.url === pathToFileURL(process.argv[1] ?? '').href) {
  const [siteDir, port = '8080'] = process.argv.slice(2);
  if (!siteDir) {
    console.error('usage: serve_site.mjs SITE_DIR [PORT]');
    process.exit(2);
  }
  const server = await serveSite(siteDir, Number(port));
  if (process.send) {
    // Started by the load benchmark: it asks for the address and the bytes sent.
    process.send({ url: server.url });
    process.on('message', () => process.send({ bytes: server.bytesSent() }));
    process.on('disconnect', () => process.exit(0));
  } else {
    console.log(`Serving ${resolve(siteDir)} on ${server.url} (Ctrl+C stops)`);
  }
}
