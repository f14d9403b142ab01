'use strict';
// Shared by the service's tests: frames as the game makes them, and throw-away certificates.

const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const jpeg = require('jpeg-js');

const SAMPLES = path.join(path.dirname(require.resolve('@vladmandic/face-api/package.json')), 'demo');

/** Cuts the rectangle [x, y, width, height] out of a decoded RGBA image. */
function crop(image, [x, y, width, height]) {
  const data = Buffer.alloc(width * height * 4);
  for (let row = 0; row < height; row += 1) {
    const from = ((y + row) * image.width + x) * 4;
    data.set(image.data.subarray(from, from + width * 4), row * width * 4);
  }
  return { data, width, height };
}

/**
 * A frame as the game sends it: the picture in `file` (or the rectangle `area` of it, to
 * frame one face as a webcam would) scaled to exactly size x size, JPEG at quality 75.
 */
function gameFrame(file, area = null, size = 299) {
  let source = jpeg.decode(fs.readFileSync(file), { useTArray: true, maxMemoryUsageInMB: 512 });
  if (area) source = crop(source, area);
  const out = Buffer.alloc(size * size * 4);
  for (let y = 0; y < size; y += 1) {
    const sy = Math.min(source.height - 1, Math.max(0, (y + 0.5) * (source.height / size) - 0.5));
    const y0 = Math.floor(sy);
    const y1 = Math.min(y0 + 1, source.height - 1);
    const ty = sy - y0;
    for (let x = 0; x < size; x += 1) {
      const sx = Math.min(source.width - 1, Math.max(0, (x + 0.5) * (source.width / size) - 0.5));
      const x0 = Math.floor(sx);
      const x1 = Math.min(x0 + 1, source.width - 1);
      const tx = sx - x0;
      for (let c = 0; c < 4; c += 1) {
        const at = (xx, yy) => source.data[(yy * source.width + xx) * 4 + c];
        const top = at(x0, y0) * (1 - tx) + at(x1, y0) * tx;
        const bottom = at(x0, y1) * (1 - tx) + at(x1, y1) * tx;
        out[(y * size + x) * 4 + c] = Math.round(top * (1 - ty) + bottom * ty);
      }
    }
  }
  return jpeg.encode({ data: out, width: size, height: size }, 75).data;
}

/** A 299 x 299 JPEG of soft shapes and noise with no face in it. */
function noFaceFrame(size = 299) {
  const data = Buffer.alloc(size * size * 4);
  let seed = 12345;
  const noise = () => {
    seed = (seed * 1103515245 + 12345) % 2147483648;
    return (seed / 2147483648) * 30;
  };
  for (let y = 0; y < size; y += 1) {
    for (let x = 0; x < size; x += 1) {
      const i = (y * size + x) * 4;
      data[i] = Math.min(255, 60 + (x * 150) / size + noise());
      data[i + 1] = Math.min(255, 90 + 60 * Math.sin(y / 23) + noise());
      data[i + 2] = Math.min(255, 140 + (y * 80) / size + noise());
      data[i + 3] = 255;
    }
  }
  return jpeg.encode({ data, width: size, height: size }, 75).data;
}

/** A CA and a server certificate for 127.0.0.1 made with the openssl command. */
function makeCertificates() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'sentiment-test-'));
  const run = (...args) => execFileSync('openssl', args, { stdio: 'pipe' });
  run('req', '-x509', '-newkey', 'ec', '-pkeyopt', 'ec_paramgen_curve:P-256', '-nodes', '-days', '2',
    '-subj', '/CN=test CA', '-keyout', path.join(dir, 'ca.key'), '-out', path.join(dir, 'ca.pem'),
    '-addext', 'basicConstraints=critical,CA:TRUE', '-addext', 'keyUsage=critical,keyCertSign');
  run('req', '-newkey', 'ec', '-pkeyopt', 'ec_paramgen_curve:P-256', '-nodes', '-subj', '/CN=127.0.0.1',
    '-keyout', path.join(dir, 'server.key'), '-out', path.join(dir, 'server.csr'));
  fs.writeFileSync(path.join(dir, 'server.ext'), 'subjectAltName=IP:127.0.0.1\nextendedKeyUsage=serverAuth\n');
  run('x509', '-req', '-in', path.join(dir, 'server.csr'), '-CA', path.join(dir, 'ca.pem'), '-CAkey',
    path.join(dir, 'ca.key'), '-CAcreateserial', '-days', '2', '-extfile', path.join(dir, 'server.ext'),
    '-out', path.join(dir, 'server.pem'));
  const read = (name) => fs.readFileSync(path.join(dir, name));
  const certs = { ca: read('ca.pem'), cert: read('server.pem'), key: read('server.key') };
  fs.rmSync(dir, { recursive: true, force: true });
  return certs;
}

module.exports = { SAMPLES, gameFrame, noFaceFrame, makeCertificates };
