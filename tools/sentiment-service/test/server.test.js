'use strict';
// The protocol over real loopback TLS. A stand-in scorer keeps these fast and lets the tests
// hold a frame "in scoring" for as long as they need; scoring threads, real or failing on
// purpose, stand behind the service in the last ones.

const test = require('node:test');
const assert = require('node:assert/strict');
const path = require('path');
const WebSocket = require('ws');
const jpeg = require('jpeg-js');
const { startServer } = require('../src/server');
const { createScorerPool } = require('../src/scorerPool');
const { FrameError } = require('../src/frameError');
const { SAMPLES, gameFrame, makeCertificates } = require('./helpers');

const certs = makeCertificates();
const HANDSHAKE = JSON.stringify({
  message: 'handshake',
  data: {
    device: { id: 'a', name: 'b', type: 'c', version: 'd' },
    app: { version: '0.1.0' },
    stream: { height: 299, width: 299, fps: 1, colorDepth: 256 },
  },
});

async function withService(score, body, options = {}) {
  const service = await startServer({ key: certs.key, cert: certs.cert, port: 0, score, log: () => {}, ...options });
  try {
    await body(service);
  } finally {
    await service.close();
  }
}

/** A client that trusts the test CA and collects what the service says. */
function connect(port) {
  const socket = new WebSocket(`wss://127.0.0.1:${port}/`, { ca: certs.ca });
  const inbox = [];
  const waiting = [];
  socket.on('message', (data) => {
    const text = data.toString();
    const waiter = waiting.shift();
    if (waiter) waiter(text);
    else inbox.push(text);
  });
  const closed = new Promise((resolve) => socket.on('close', (code) => resolve(code)));
  return {
    socket,
    closed,
    opened: new Promise((resolve, reject) => { socket.once('open', resolve); socket.once('error', reject); }),
    /** Sends a handshake and waits for its answer: everything sent before it has been read. */
    async sync() {
      socket.send(HANDSHAKE);
      assert.equal(JSON.parse(await this.next()).message, 'handshake');
    },
    next(timeoutMs = 5000) {
      if (inbox.length) return Promise.resolve(inbox.shift());
      return new Promise((resolve, reject) => {
        const timer = setTimeout(() => reject(new Error('no answer')), timeoutMs);
        waiting.push((text) => { clearTimeout(timer); resolve(text); });
      });
    },
  };
}

const streamOf = (bytes) => JSON.stringify({ message: 'stream', data: Buffer.from(bytes).toString('base64') });
const JPEG_LIKE = Buffer.from([0xff, 0xd8, 0xff, 0xe0, 1, 2, 3]);
/** A stand-in frame told apart by its fifth byte. */
const frame = (marker) => streamOf(Buffer.from([0xff, 0xd8, 0xff, 0xe0, marker, 0, 0, 0]));

/**
 * A stand-in scorer that holds every frame until release(), which answers the oldest with its
 * marker as the sentiment; calls lists the markers in the order scoring began.
 */
function heldScorer() {
  const calls = [];
  const held = [];
  return {
    calls,
    score: (bytes) => new Promise((resolve) => { calls.push(bytes[4]); held.push(() => resolve({ isFaceInView: true, sentiment: bytes[4] })); }),
    release: () => held.shift()(),
  };
}

async function shakeHands(port) {
  const client = connect(port);
  await client.opened;
  client.socket.send(HANDSHAKE);
  await client.next();
  return client;
}

const sentimentOf = async (client) => JSON.parse(await client.next()).data.sentiment;

test('answers the handshake and each frame with the exact texts', async () => {
  await withService(async () => ({ isFaceInView: true, sentiment: 200 }), async ({ port }) => {
    const client = connect(port);
    await client.opened;
    client.socket.send(HANDSHAKE);
    assert.equal(await client.next(), '{"message":"handshake","data":{"result":"success"}}');
    client.socket.send(streamOf(JPEG_LIKE));
    assert.equal(await client.next(), '{"message":"processed","data":{"sentiment":200,"isFaceInView":true}}');
    client.socket.close();
  });
  await withService(async () => ({ isFaceInView: false, sentiment: -1 }), async ({ port }) => {
    const client = connect(port);
    await client.opened;
    client.socket.send(HANDSHAKE);
    await client.next();
    client.socket.send(streamOf(JPEG_LIKE));
    assert.equal(await client.next(), '{"message":"processed","data":{"sentiment":0,"isFaceInView":false}}',
      'no face: the score stays inside 0..255');
    client.socket.close();
  });
});

test('survives anything a client sends, with an error answer, and keeps the link', async () => {
  const failing = async () => { throw new FrameError('the frame is not a JPEG image'); };
  await withService(failing, async ({ port }) => {
    const client = connect(port);
    await client.opened;
    const cases = [
      ['{"message":"stream","data":"AAAA"}', 'before the handshake'],
      ['not json at all', 'not JSON'],
      ['[1,2,3]', 'must be an object'],
      ['{"data":{}}', 'must be an object'],
      ['{"message":"handshake","data":"yes"}', 'carries an object'],
      ['{"message":"hello","data":{}}', 'unknown message "hello"'],
      [Buffer.from([1, 2, 3]), 'binary messages'],
      [HANDSHAKE, null],
      ['{"message":"stream","data":42}', 'Base64 text'],
      ['{"message":"stream","data":"not base64!"}', 'Base64 text'],
      [streamOf(Buffer.from('plain text')), 'not a JPEG image'],
    ];
    for (const [sent, reason] of cases) {
      client.socket.send(sent, { binary: Buffer.isBuffer(sent) });
      const answer = JSON.parse(await client.next());
      if (reason === null) {
        assert.deepEqual(answer, { message: 'handshake', data: { result: 'success' } });
      } else {
        assert.equal(answer.message, 'error', String(sent));
        assert.ok(answer.data.reason.includes(reason), `${sent}: ${answer.data.reason}`);
      }
    }
    assert.equal(client.socket.readyState, WebSocket.OPEN);
    client.socket.close();
  });
});

test('closes the link on a message over 1 MiB and keeps serving others', async () => {
  await withService(async () => ({ isFaceInView: true, sentiment: 1 }), async ({ port }) => {
    const big = connect(port);
    await big.opened;
    big.socket.send(JSON.stringify({ message: 'stream', data: 'A'.repeat(2 * 1024 * 1024) }));
    assert.equal(await big.closed, 1009);
    const other = connect(port);
    await other.opened;
    other.socket.send(HANDSHAKE);
    assert.equal(JSON.parse(await other.next()).data.result, 'success');
    other.socket.close();
  });
});

test('scores one frame at a time per client, then the newest of those that arrived meanwhile', async () => {
  const held = heldScorer();
  await withService(held.score, async ({ port }) => {
    const client = await shakeHands(port);
    for (const marker of [1, 2, 3]) client.socket.send(frame(marker));
    await client.sync();
    assert.deepEqual(held.calls, [1], 'a second thread is free, yet the client has a frame in scoring');
    held.release();
    assert.equal(await sentimentOf(client), 1);
    await client.sync();
    assert.deepEqual(held.calls, [1, 3], 'frame 2 was replaced by frame 3');
    held.release();
    assert.equal(await sentimentOf(client), 3);
    client.socket.close();
  }, { concurrency: 2 });
});

test('serves clients within their rate first, established before new, floods from what is left, in a bounded room', async () => {
  const held = heldScorer();
  let clock = 0;
  await withService(held.score, async ({ port }) => {
    const [a, b, c, d] = await Promise.all([1, 2, 3, 4].map(() => shakeHands(port)));
    const sendAll = async (client, markers) => {
      for (const marker of markers) client.socket.send(frame(marker));
      await client.sync();
    };
    // a's first frame keeps to its rate of one a second; the five after it do not.
    await sendAll(a, [11, 12, 13, 14, 15, 16]);
    await sendAll(b, [21]);
    held.release();
    assert.equal(await sentimentOf(a), 11);
    assert.deepEqual(held.calls, [11, 21], 'b within its rate before a flooding');
    held.release();
    assert.equal(await sentimentOf(b), 21);
    assert.deepEqual(held.calls, [11, 21, 16], 'the newest of a\'s frames, with nobody else waiting');
    held.release();
    assert.equal(await sentimentOf(a), 16);

    clock = 1000;
    await sendAll(d, [41]);
    await sendAll(a, [17, 18]);
    await sendAll(c, [31]);
    // The room (two frames here) is full: b's fair frame pushes out a's spare one; a's next finds no room.
    await sendAll(b, [22]);
    await sendAll(a, [19]);
    for (const [client, marker] of [[d, 41], [b, 22], [c, 31]]) {
      held.release();
      assert.equal(await sentimentOf(client), marker);
    }
    await a.sync();
    assert.deepEqual(held.calls, [11, 21, 16, 41, 22, 31], 'b, a second into its rate, before c, new; none of a\'s');
    for (const client of [a, b, c, d]) client.socket.close();
  }, { maxWaiting: 2, now: () => clock });
});

test('logs and answers whatever a client sends in one short escaped line', async () => {
  const lines = [];
  await withService(async () => ({ isFaceInView: false, sentiment: -1 }), async ({ port }) => {
    const client = connect(port);
    await client.opened;
    const hostile = `\x1b[2J\n[sentiment] forged line${'x'.repeat(1000000)}`;
    client.socket.send(JSON.stringify({ message: 'handshake', data: { stream: { width: hostile, height: [1, 2], fps: 1 } } }));
    await client.next();
    for (let i = 0; i < 30; i += 1) {
      client.socket.send(JSON.stringify({ message: hostile, data: {} }));
      const reason = JSON.parse(await client.next()).data.reason;
      assert.ok(reason.startsWith('unknown message "\\x1b[2J\\x0a[sentiment] forged'), reason);
      assert.ok(reason.length < 100, `an answer of ${reason.length} characters`);
    }
    client.socket.close();
    await client.closed;
    // The service notes the close a moment after the client sees it.
    for (let i = 0; i < 100 && !lines.at(-1).includes('closed'); i += 1) await new Promise((resolve) => setTimeout(resolve, 50));
  }, { log: (line) => lines.push(line) });
  for (const line of lines) {
    assert.ok(line.length < 200, `a log line of ${line.length} characters`);
    assert.doesNotMatch(line, /[\x00-\x1f\x7f]/, 'no control characters reach the log');
  }
  assert.ok(lines.length < 20, `${lines.length} log lines for one client`);
  assert.match(lines.at(-1), /closed \(\d+\), 30 messages refused/);
});

test('answers a frame that breaks or stalls its scoring thread with an error, and scores the next', async () => {
  const lines = [];
  const pool = await createScorerPool({
    workerFile: path.join(__dirname, '..', 'fixtures', 'brokenScoreWorker.js'),
    timeoutMs: 500,
    log: (line) => lines.push(line),
  });
  try {
    await withService(pool.score, async ({ port }) => {
      const client = await shakeHands(port);
      // exits, throws outside the frame's promise, fails inside the backend, never answers
      for (const breaking of [1, 2, 3, 4]) {
        client.socket.send(frame(breaking));
        const answer = JSON.parse(await client.next());
        assert.deepEqual(answer, { message: 'error', data: { reason: 'the frame could not be scored' } }, `case ${breaking}`);
        client.socket.send(frame(50 + breaking));
        assert.equal(await sentimentOf(client), 50 + breaking, `scored after case ${breaking}`);
      }
      assert.equal(lines.filter((line) => line.includes('starting a new one')).length, 4, lines.join('\n'));
      client.socket.close();
    }, { concurrency: pool.size });
  } finally {
    await pool.close();
  }
});

test('scores a real face end to end on a scoring thread, after refusing a picture too tall to score', async () => {
  const pool = await createScorerPool({ workers: 1 });
  try {
    await withService(pool.score, async ({ port }) => {
      const client = await shakeHands(port);
      const tall = jpeg.encode({ data: Buffer.alloc(16000 * 4, 90), width: 1, height: 16000 }, 75).data;
      client.socket.send(streamOf(tall));
      const refused = JSON.parse(await client.next(30000));
      assert.equal(refused.message, 'error');
      assert.match(refused.data.reason, /1x16000; frames may be at most \d+ on each side/);
      client.socket.send(streamOf(gameFrame(path.join(SAMPLES, 'sample3.jpg'), [866, 80, 600, 600])));
      const answer = JSON.parse(await client.next(30000));
      assert.equal(answer.message, 'processed');
      assert.equal(answer.data.isFaceInView, true);
      assert.ok(answer.data.sentiment >= 200, `happy: ${answer.data.sentiment}`);
      client.socket.close();
    }, { concurrency: pool.size });
  } finally {
    await pool.close();
  }
});

test('is not trusted by a client without its CA', async () => {
  await withService(async () => ({ isFaceInView: false, sentiment: 0 }), async ({ port }) => {
    const socket = new WebSocket(`wss://127.0.0.1:${port}/`);
    const error = await new Promise((resolve) => socket.once('error', resolve));
    assert.match(error.code || error.message, /SELF_SIGNED|UNABLE_TO_VERIFY|unable to (get|verify)/i);
  });
});
