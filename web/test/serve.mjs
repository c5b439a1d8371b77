// A static file server on the loopback address for the page's tests: the page needs nothing
// more, which is the point of testing it this way.
import { createReadStream, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { extname, join, normalize, sep } from 'node:path';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.ttf': 'font/ttf',
  '.ttc': 'font/collection',
};

function fileSize(file) {
  try {
    return statSync(file).isFile() ? statSync(file).size : -1;
  } catch {
    return -1;
  }
}

// Serves `root` on 127.0.0.1 at a free port; resolves to { url, close, sentBytes, requested,
// hold }. A file's precompressed twin (FILE.gz) goes to a browser that accepts gzip, as a
// production server would send it; sentBytes() counts the bodies sent so far, requested() lists
// the paths asked for; hold(path) keeps the answers to `path` back, as a slow network would,
// until the function it returns is called.
export function serve(root) {
  let sent = 0;
  const paths = [];
  const held = new Map();  // path -> promise that resolves once the path may be answered
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    paths.push(path);
    await held.get(path);
    const file = normalize(join(root, path.endsWith('/') ? path + 'index.html' : path));
    const size = file.startsWith(root + sep) ? fileSize(file) : -1;
    if (size < 0) {
      response.writeHead(404).end();
      return;
    }
    const gzipped = /\bgzip\b/.test(request.headers['accept-encoding'] || '') ? fileSize(file + '.gz') : -1;
    const headers = {
      'Content-Type': types[extname(file)] || 'application/octet-stream',
      'Content-Length': gzipped >= 0 ? gzipped : size,
      'Cache-Control': 'no-store',
    };
    if (gzipped >= 0) headers['Content-Encoding'] = 'gzip';
    response.writeHead(200, headers);
    sent += headers['Content-Length'];
    createReadStream(gzipped >= 0 ? file + '.gz' : file).pipe(response);
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      resolve({
        url: `http://127.0.0.1:${server.address().port}/`,
        sentBytes: () => sent,
        requested: () => [...paths],
        hold: (path) => {
          let release;
          held.set(path, new Promise((resolve) => { release = resolve; }));
          return () => {
            held.delete(path);
            release();
          };
        },
        // Ends the connections a browser keeps open too: after it, nothing answers at all.
        close: () => new Promise((done) => {
          server.close(done);
          server.closeAllConnections();
        }),
      });
    });
  });
}
