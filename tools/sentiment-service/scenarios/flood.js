'use strict';
// The flood scenario: many clients send frames far faster than they announced, while one
// client keeps to the game's one frame a second, during the flood and for a while after it.
// It reports when the well-behaved client's answers came. Bounded in clients, rate and time;
// loopback only.

const path = require('path');
const { Worker } = require('worker_threads');
const { gameClient, streamMessage } = require('./client');

function summary(values) {
  if (!values.length) return { count: 0 };
  const sorted = [...values].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  return { count: values.length, min: sorted[0], median: at(0.5), p95: at(0.95), max: sorted.at(-1) };
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, Math.max(0, ms)));

function startFlooder(url, ca, clients, fps, seconds, message) {
  const flooder = new Worker(path.join(__dirname, 'floodWorker.js'), { workerData: { url, ca, clients, fps, seconds, message } });
  const started = new Promise((resolve, reject) => {
    flooder.on('message', (m) => { if (m.started) resolve(performance.now()); });
    flooder.once('error', reject);
  });
  const done = new Promise((resolve, reject) => {
    flooder.on('message', (m) => { if (m.done) resolve(m.done); });
    flooder.once('error', reject);
  }).finally(() => flooder.terminate());
  return { started, done };
}

/**
 * Runs the flood against the service at `url` (trusting `ca`). The well-behaved client plays
 * for leadSeconds first, as a player would be when a flood begins. options: { floodClients,
 * floodFps, leadSeconds, floodSeconds, afterSeconds, frame (JPEG bytes every client sends) }.
 * Resolves to { wellBehaved: { sent, answered, answers, missed, latencyMs, intervalMs: {
 * during, after } }, flood: { connected, sent, answered, errors } }; missed counts frames not
 * yet answered when the next was due.
 */
async function runFlood(url, ca, options) {
  const { floodClients = 50, floodFps = 20, leadSeconds = 3, floodSeconds = 6, afterSeconds = 4, frame } = options;
  const message = streamMessage(frame);
  const client = await gameClient(url, ca);
  const sentAt = [];
  const answers = [];
  let missed = 0;
  client.onAnswer((answer, at) => answers.push({ answer, at }));
  const start = performance.now();
  let flooder = null;
  let floodStart = Infinity;
  let floodEnd = Infinity;
  // The game sends one frame a second whether or not the last one was answered.
  for (let i = 0; performance.now() < floodEnd + afterSeconds * 1000; i += 1) {
    await sleep(start + i * 1000 - performance.now());
    if (answers.length < sentAt.length) missed += 1;
    sentAt.push(performance.now());
    client.send(message);
    if (i + 1 === leadSeconds) {
      flooder = startFlooder(url, ca, floodClients, floodFps, floodSeconds, message);
      floodStart = await flooder.started;
      floodEnd = floodStart + floodSeconds * 1000;
    }
  }
  // The last frame gets its second too.
  await sleep(sentAt.at(-1) + 1000 - performance.now());
  if (answers.length < sentAt.length) missed += 1;
  await client.close();
  const flood = await flooder.done;
  const latencyMs = answers.map(({ at }, i) => Math.round(at - sentAt[i]));
  const during = [];
  const after = [];
  for (let i = 1; i < answers.length; i += 1) {
    const interval = Math.round(answers[i].at - answers[i - 1].at);
    if (answers[i].at >= floodStart && answers[i].at < floodEnd) during.push(interval);
    else if (answers[i].at >= floodEnd) after.push(interval);
  }
  return {
    wellBehaved: {
      sent: sentAt.length,
      answered: answers.filter(({ answer }) => answer.message === 'processed').length,
      answers: answers.map(({ answer }) => answer),
      missed,
      latencyMs: summary(latencyMs),
      intervalMs: { during: summary(during), after: summary(after) },
    },
    flood,
  };
}

module.exports = { runFlood, summary };
