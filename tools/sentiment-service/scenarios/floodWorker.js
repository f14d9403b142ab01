'use strict';
// The flooding side of the flood scenario, on its own thread so that its sending does not
// delay the well-behaved client's clock: `clients` connections each sending `fps` frames a
// second for `seconds`, then closing. Posts { connected, sent, answered, errors }.

const { workerData, parentPort } = require('worker_threads');
const { gameClient } = require('./client');

async function flood({ url, ca, clients, fps, seconds, message }) {
  const counts = { connected: 0, sent: 0, answered: 0, errors: 0 };
  const links = await Promise.all(Array.from({ length: clients }, () => gameClient(url, ca).catch(() => null)));
  const live = links.filter(Boolean);
  counts.connected = live.length;
  for (const link of live) {
    link.onAnswer((answer) => {
      if (answer.message === 'processed') counts.answered += 1;
      else counts.errors += 1;
    });
  }
  parentPort.postMessage({ started: true });
  const end = performance.now() + seconds * 1000;
  await new Promise((resolve) => {
    const tick = () => {
      if (performance.now() >= end) return resolve();
      for (const link of live) {
        // A real flooder would not wait either; the cap only keeps this thread's memory bounded
        // when the service reads slower than it sends.
        if (link.bufferedAmount() < 4 * 1024 * 1024) {
          link.send(message);
          counts.sent += 1;
        }
      }
      return setTimeout(tick, 1000 / fps);
    };
    tick();
  });
  await Promise.all(live.map((link) => link.close()));
  return counts;
}

flood(workerData).then((counts) => parentPort.postMessage({ done: counts }));
