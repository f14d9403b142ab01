'use strict';
// node bench/flood.js [--workers 1] [--clients 50] [--fps 20] [--lead 3] [--seconds 6] [--after 4] [--main FILE]
// Runs the flood scenario against a fresh service and prints the well-behaved client's figures.

const path = require('path');
const { startService } = require('../scenarios/service');
const { runFlood } = require('../scenarios/flood');
const { SAMPLES, gameFrame } = require('../test/helpers');

function argument(name, fallback) {
  const i = process.argv.indexOf(`--${name}`);
  return i >= 0 && i + 1 < process.argv.length ? process.argv[i + 1] : fallback;
}

async function main() {
  const service = await startService({ workers: Number(argument('workers', '1')), main: argument('main') });
  try {
    const result = await runFlood(service.url, service.ca, {
      floodClients: Number(argument('clients', '50')),
      floodFps: Number(argument('fps', '20')),
      floodSeconds: Number(argument('seconds', '6')),
      leadSeconds: Number(argument('lead', '3')),
      afterSeconds: Number(argument('after', '4')),
      frame: gameFrame(path.join(SAMPLES, 'sample3.jpg'), [866, 80, 600, 600]),
    });
    delete result.wellBehaved.answers;
    console.log(JSON.stringify(result, null, 1));
  } finally {
    const { code, signal } = await service.stop();
    console.log(`service ended with ${code ?? signal}`);
  }
}

main().catch((e) => { console.error(e); process.exit(1); });
