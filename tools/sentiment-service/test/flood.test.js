'use strict';
// The real service, in its own process with one scoring thread, flooded over loopback TLS by
// fifty clients sending twenty frames a second each, far above the one a second they
// announce, while one client plays as the game does before, during and after the flood.

const test = require('node:test');
const assert = require('node:assert/strict');
const path = require('path');
const { startService } = require('../scenarios/service');
const { runFlood } = require('../scenarios/flood');
const { SAMPLES, gameFrame } = require('./helpers');

test('keeps answering a client that keeps to its rate while fifty others flood, and after', async (t) => {
  const service = await startService({ workers: 1 });
  let result;
  try {
    result = await runFlood(service.url, service.ca, {
      floodClients: 50,
      floodFps: 20,
      leadSeconds: 3,
      floodSeconds: 6,
      afterSeconds: 3,
      frame: gameFrame(path.join(SAMPLES, 'sample3.jpg'), [866, 80, 600, 600]),
    });
  } finally {
    const ended = await service.stop();
    assert.deepEqual(ended, { code: 0, signal: null }, `the service stops cleanly:\n${service.output().slice(-2000)}`);
  }
  const { wellBehaved, flood } = result;
  const { answers, ...figures } = wellBehaved;
  t.diagnostic(`well-behaved client: ${JSON.stringify(figures)}`);
  t.diagnostic(`flood: ${JSON.stringify(flood)}`);
  assert.equal(flood.connected, 50);
  assert.ok(flood.sent > 50 * 20 * 6 * 0.5, `the flood was sent (${flood.sent} frames)`);
  assert.ok(flood.answered > 0, 'the flooders are scored from what is left over');
  assert.equal(wellBehaved.sent, answers.length, 'every frame of the well-behaved client is answered');
  for (const answer of answers) {
    assert.equal(answer.message, 'processed');
    assert.equal(answer.data.isFaceInView, true);
  }
  // How late the answers came is a figure for docs/scale.md, not a check: a loaded or small
  // machine may score slower, and fairness shows in every frame being answered, none replaced.
  t.diagnostic(`well-behaved frames answered after the next was due: ${wellBehaved.missed}`);
  assert.ok(wellBehaved.intervalMs.during.count >= 4 && wellBehaved.intervalMs.after.count >= 2, JSON.stringify(figures));
});
