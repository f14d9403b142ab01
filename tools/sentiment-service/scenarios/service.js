'use strict';
// Starts the real service (src/main.js) as its own process on loopback with throw-away
// certificates, for the flood test and the benchmarks.

const fs = require('fs');
const os = require('os');
const path = require('path');
const { spawn } = require('child_process');
const { makeCertificates } = require('../test/helpers');

const MAIN = path.join(__dirname, '..', 'src', 'main.js');

/**
 * Resolves to { url, ca, pid, output(), stop() } once the service listens. options: { workers,
 * main (another entry point to start instead), readyMs }.
 */
async function startService(options = {}) {
  const certs = makeCertificates();
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'sentiment-service-'));
  fs.writeFileSync(path.join(dir, 'server.pem'), certs.cert);
  fs.writeFileSync(path.join(dir, 'server.key'), certs.key, { mode: 0o600 });
  const args = [options.main || MAIN, '--cert', path.join(dir, 'server.pem'), '--key', path.join(dir, 'server.key'),
    '--host', '127.0.0.1', '--port', '0'];
  if (options.workers) args.push('--workers', String(options.workers));
  const child = spawn(process.execPath, args, { stdio: ['ignore', 'pipe', 'pipe'] });
  let output = '';
  const exited = new Promise((resolve) => child.once('exit', (code, signal) => resolve({ code, signal })));
  const cleanUp = () => fs.rmSync(dir, { recursive: true, force: true });
  const url = await new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error(`the service did not start:\n${output}`)), options.readyMs || 60000);
    const read = (chunk) => {
      output += chunk;
      const found = /listening on (wss:\/\/\S+)/.exec(output);
      if (found) { clearTimeout(timer); resolve(found[1]); }
    };
    child.stdout.on('data', read);
    child.stderr.on('data', read);
    exited.then(({ code, signal }) => { clearTimeout(timer); reject(new Error(`the service ended (${code ?? signal}):\n${output}`)); });
  }).catch((e) => { child.kill('SIGKILL'); cleanUp(); throw e; });
  return {
    url,
    ca: certs.ca,
    pid: child.pid,
    exited,
    output: () => output,
    async stop() {
      if (child.exitCode === null && child.signalCode === null) child.kill('SIGTERM');
      const timer = setTimeout(() => child.kill('SIGKILL'), 5000);
      const result = await exited;
      clearTimeout(timer);
      cleanUp();
      return result;
    },
  };
}

/** CPU seconds (user + system) the process `pid` has used so far, from /proc. */
function cpuSeconds(pid) {
  const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
  const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
  // utime and stime are fields 14 and 15 of the line, counted in clock ticks (100 a second on Linux).
  return (Number(fields[11]) + Number(fields[12])) / 100;
}

module.exports = { startService, cpuSeconds };
