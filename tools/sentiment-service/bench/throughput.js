'use strict';
// How much one service instance scores, for docs/scale.md. Both modes start a fresh service
// with --workers scoring threads and send the game's 299 x 299 face frame over loopback TLS.
//
//   node bench/throughput.js capacity [--workers 1] [--seconds 20]
//     Keeps every thread busy (twice as many clients as threads, each sending its next frame as
//     soon as the last is answered) and prints frames scored a second, and per CPU second of
//     the service process (what one core scores).
//   node bench/throughput.js players --players N [--workers 1] [--seconds 20]
//     N clients at one frame a second each, as the game sends, started at spread-out moments;
//     prints how many frames were answered before the next was due, and the latency.

const path = require('path');
const { startService, cpuSeconds } = require('../scenarios/service');
const { gameClient, streamMessage } = require('../scenarios/client');
const { summary } = require('../scenarios/flood');
const { SAMPLES, gameFrame } = require('../test/helpers');

function argument(name, fallback) {
  const i = process.argv.indexOf(`--${name}`);
  return i >= 0 && i + 1 < process.argv.length ? process.argv[i + 1] : fallback;
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, Math.max(0, ms)));

async function capacity(service, message, workers, seconds) {
  const clients = await Promise.all(Array.from({ length: workers * 2 }, () => gameClient(service.url, service.ca)));
  // A short warm-up so that every thread has compiled its kernels.
  let counting = false;
  let scored = 0;
  let stop = false;
  for (const client of clients) {
    client.onAnswer((answer) => {
      if (counting && answer.message === 'processed') scored += 1;
      if (!stop) client.send(message);
    });
    client.send(message);
  }
  await sleep(3000);
  counting = true;
  const cpuBefore = cpuSeconds(service.pid);
  const start = performance.now();
  await sleep(seconds * 1000);
  const wall = (performance.now() - start) / 1000;
  const cpu = cpuSeconds(service.pid) - cpuBefore;
  counting = false;
  stop = true;
  await Promise.all(clients.map((client) => client.close()));
  return {
    workers,
    seconds: Number(wall.toFixed(1)),
    scored,
    framesPerSecond: Number((scored / wall).toFixed(1)),
    serviceCpuSeconds: Number(cpu.toFixed(1)),
    framesPerCpuSecond: Number((scored / cpu).toFixed(1)),
  };
}

async function players(service, message, count, seconds) {
  const clients = await Promise.all(Array.from({ length: count }, () => gameClient(service.url, service.ca)));
  const latencies = [];
  let sent = 0;
  let onTime = 0;
  const start = performance.now() + 1000;
  const cpuBefore = cpuSeconds(service.pid);
  await Promise.all(clients.map(async (client, index) => {
    // Spread the players over the second, as independent games would be.
    const phase = (index / count) * 1000;
    let sentAt = null;
    let answered = true;
    client.onAnswer((answer, at) => {
      if (answer.message !== 'processed' || sentAt === null) return;
      latencies.push(Math.round(at - sentAt));
      answered = true;
    });
    for (let i = 0; i < seconds; i += 1) {
      await sleep(start + phase + i * 1000 - performance.now());
      if (sentAt !== null && answered) onTime += 1;
      answered = false;
      sentAt = performance.now();
      client.send(message);
      sent += 1;
    }
    await sleep(sentAt + 1000 - performance.now());
    if (answered) onTime += 1;
  }));
  const cpu = cpuSeconds(service.pid) - cpuBefore;
  await Promise.all(clients.map((client) => client.close()));
  return { players: count, sent, answeredInTime: onTime, latencyMs: summary(latencies), serviceCpuSeconds: Number(cpu.toFixed(1)) };
}

async function main() {
  const mode = process.argv[2];
  if (mode !== 'capacity' && mode !== 'players') {
    console.error('usage: node bench/throughput.js capacity|players [--workers N] [--players N] [--seconds S]');
    process.exit(2);
  }
  const workers = Number(argument('workers', '1'));
  const seconds = Number(argument('seconds', '20'));
  const message = streamMessage(gameFrame(path.join(SAMPLES, 'sample3.jpg'), [866, 80, 600, 600]));
  const service = await startService({ workers });
  try {
    const result = mode === 'capacity'
      ? await capacity(service, message, workers, seconds)
      : await players(service, message, Number(argument('players', '10')), seconds);
    console.log(JSON.stringify(result));
  } finally {
    await service.stop();
  }
}

main().catch((e) => { console.error(e); process.exit(1); });
