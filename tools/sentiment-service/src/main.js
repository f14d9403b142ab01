'use strict';
// node src/main.js --cert server.pem --key server.key [--host 127.0.0.1] [--port 0] [--workers 1]
// Prints "listening on wss://HOST:PORT/" once the models are loaded and it accepts clients.
// --workers is the number of scoring threads: one is plenty for a player; use about one a core
// to serve many (docs/scale.md).

const fs = require('fs');
const { startServer } = require('./server');
const { createScorerPool } = require('./scorerPool');

function argument(name, fallback) {
  const i = process.argv.indexOf(`--${name}`);
  return i >= 0 && i + 1 < process.argv.length ? process.argv[i + 1] : fallback;
}

async function main() {
  const certFile = argument('cert');
  const keyFile = argument('key');
  if (!certFile || !keyFile) {
    console.error('usage: node src/main.js --cert FILE --key FILE [--host 127.0.0.1] [--port N] [--workers N]');
    process.exit(2);
  }
  const host = argument('host', '127.0.0.1');
  const port = Number(argument('port', '0'));
  const workers = Number(argument('workers', '1'));
  if (!Number.isInteger(workers) || workers < 1) {
    console.error('--workers takes a whole number of at least 1');
    process.exit(2);
  }
  const log = (line) => console.log(`[sentiment] ${line}`);
  const pool = await createScorerPool({ workers, log });
  const settings = {
    key: fs.readFileSync(keyFile),
    cert: fs.readFileSync(certFile),
    host,
    port,
    score: pool.score,
    concurrency: pool.size,
    log,
  };
  let service;
  try {
    service = await startServer(settings);
  } catch (e) {
    if (e.code !== 'EADDRINUSE' || port === 0) throw e;
    // Another program holds the usual port; any free one will do, the caller reads it below.
    console.log(`[sentiment] port ${port} is taken; using a free one`);
    service = await startServer({ ...settings, port: 0 });
  }
  console.log(`listening on wss://${host}:${service.port}/`);
  const stop = () => service.close().then(() => pool.close()).then(() => process.exit(0));
  process.on('SIGTERM', stop);
  process.on('SIGINT', stop);
}

main().catch((e) => {
  console.error(`sentiment service failed: ${e.stack || e}`);
  process.exit(1);
});
