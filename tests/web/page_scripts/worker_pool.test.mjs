// worker_pool.js: the newest request wins.  A request waits for a
// calculation under way for up to PATIENCE_MS, then stops it by ending its
// worker, and the spare worker takes over; only the newest of the waiting
// requests runs.  Run here with a fake Worker and a clock the test moves.
import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { setImmediate } from "node:timers/promises";
import { loadPageScripts } from "./load.mjs";

// A page with fake workers and timers: `workers` every worker started, in
// order; `advance(ms)` moves the clock, running the timers that fall due.
function fakePage() {
  const workers = [];
  const timers = [];
  let now = 0;
  let nextTimer = 1;
  class FakeWorker {
    constructor(url) {
      this.url = url;
      this.posted = [];
      this.terminated = false;
      workers.push(this);
    }
    postMessage(message) {
      assert.ok(!this.terminated, "a message to an ended worker");
      this.posted.push(message);
    }
    terminate() {
      this.terminated = true;
    }
    // What the worker's script sends.
    send(data) {
      this.onmessage({ data });
    }
  }
  const globals = {
    Worker: FakeWorker,
    Blob: class {},
    URL: { createObjectURL: () => "blob:worker" },
    performance: { now: () => now },
    setTimeout: (run, ms) => {
      timers.push({ id: nextTimer, at: now + ms, run });
      return nextTimer++;
    },
    clearTimeout: (id) => {
      const at = timers.findIndex((t) => t.id === id);
      if (at >= 0) timers.splice(at, 1);
    },
  };
  const { StudyRunner, PATIENCE_MS } = loadPageScripts(["worker_pool.js"], ["StudyRunner", "PATIENCE_MS"], globals);
  function advance(ms) {
    const end = now + ms;
    for (;;) {
      timers.sort((a, b) => a.at - b.at);
      if (timers.length === 0 || timers[0].at > end) break;
      const timer = timers.shift();
      now = timer.at;
      timer.run();
    }
    now = end;
  }
  return { StudyRunner, PATIENCE_MS, workers, advance };
}

// The state of a promise, kept up to date as it settles (a handler from
// the start, so that a rejection is never unhandled).
function track(promise) {
  const t = { state: "pending" };
  promise.then(
    (value) => Object.assign(t, { state: "resolved", value }),
    (error) => Object.assign(t, { state: "rejected", error })
  );
  return t;
}

// Lets the settled promises' handlers run.
const settle = () => setImmediate();

const READY = { type: "ready", columns: { Np: { own: "rpm", si: "rpm" } }, faults: { 5: "no value" } };

// A runner whose first worker has loaded its module and whose spare is
// started.
async function readyRunner() {
  const page = fakePage();
  const runner = new page.StudyRunner("worker source");
  page.workers[0].send(READY);
  await runner.info;
  return { ...page, runner };
}

describe("starting", () => {
  test("the module's description comes from the first worker; a spare starts once it is loaded", async () => {
    const page = fakePage();
    const runner = new page.StudyRunner("worker source");
    assert.equal(page.workers.length, 1);
    page.workers[0].send(READY);
    const info = await runner.info;
    assert.deepEqual(Object.keys(info.columns), ["Np"]);
    assert.equal(page.workers.length, 2);
  });

  test("a worker that cannot start fails the description", async () => {
    for (const [event, message] of [[{ message: "bad script" }, "bad script"], [{}, "the worker could not start"]]) {
      const page = fakePage();
      const runner = new page.StudyRunner("worker source");
      page.workers[0].onerror(event);
      await assert.rejects(runner.info, (e) => e.message === message);
    }
  });
});

describe("one study", () => {
  test("posted at once with its id; progress followed; the answer resolves it", async () => {
    const { runner, workers } = await readyRunner();
    const progress = [];
    const study = track(runner.run(["--speed", "1000"], (done, total) => progress.push([done, total])));
    assert.equal(workers[0].posted.length, 1);
    const { id, args } = workers[0].posted[0];
    assert.deepEqual([...args], ["--speed", "1000"]);
    workers[0].send({ type: "progress", id, done: 1200, total: 40000 });
    workers[0].send({ type: "done", id: id + 1, status: 9 }); // another study's answer: not this one's
    await settle();
    assert.equal(study.state, "pending");
    workers[0].send({ type: "done", id, status: 0, rows: "Np\r\n1000\r\n" });
    await settle();
    assert.deepEqual(progress, [[1200, 40000]]);
    assert.equal(study.state, "resolved");
    assert.equal(study.value.rows, "Np\r\n1000\r\n");
  });

  test("the worker's error rejects the study with its text", async () => {
    const { runner, workers } = await readyRunner();
    const study = track(runner.run([]));
    workers[0].send({ type: "error", id: workers[0].posted[0].id, message: "out of memory" });
    await settle();
    assert.equal(study.state, "rejected");
    assert.equal(study.error.message, "out of memory");
    assert.notEqual(study.error.cancelled, true);
  });

  test("the next study goes to the same worker once the first is answered", async () => {
    const { runner, workers } = await readyRunner();
    track(runner.run(["a"]));
    workers[0].send({ type: "done", id: workers[0].posted[0].id });
    track(runner.run(["b"]));
    assert.deepEqual(workers[0].posted.map((m) => m.args[0]), ["a", "b"]);
    assert.notEqual(workers[0].posted[0].id, workers[0].posted[1].id);
  });
});

describe("a newer request", () => {
  test("waits for a calculation that ends within the patience, and no worker is ended", async () => {
    const { runner, workers, advance, PATIENCE_MS } = await readyRunner();
    const first = track(runner.run(["first"]));
    advance(PATIENCE_MS / 3);
    const second = track(runner.run(["second"]));
    assert.equal(workers[0].posted.length, 1, "posted while the first ran");
    advance(PATIENCE_MS / 3);
    workers[0].send({ type: "done", id: workers[0].posted[0].id });
    assert.deepEqual(workers[0].posted.map((m) => m.args[0]), ["first", "second"]);
    advance(PATIENCE_MS * 2); // the waiting request's timer is gone: nothing is posted again
    await settle();
    assert.equal(first.state, "resolved");
    assert.equal(second.state, "pending");
    assert.equal(workers[0].posted.length, 2);
    assert.ok(!workers[0].terminated);
    assert.equal(workers.length, 2);
  });

  test("stops a calculation that outlasts the patience: the spare takes over, a new spare starts", async () => {
    const { runner, workers, advance, PATIENCE_MS } = await readyRunner();
    const first = track(runner.run(["first"]));
    const firstId = workers[0].posted[0].id;
    advance(PATIENCE_MS / 3);
    const second = track(runner.run(["second"]));
    advance(PATIENCE_MS / 3);
    assert.ok(!workers[0].terminated, "ended before its patience ran out");
    advance(PATIENCE_MS / 3);
    await settle();
    assert.equal(first.state, "rejected");
    assert.equal(first.error.cancelled, true);
    assert.ok(workers[0].terminated);
    assert.deepEqual(workers[1].posted.map((m) => m.args[0]), ["second"]);
    assert.equal(workers.length, 3);
    // The ended worker's late answer is not the new study's.
    workers[0].send({ type: "done", id: firstId });
    workers[0].send({ type: "done", id: workers[1].posted[0].id });
    await settle();
    assert.equal(second.state, "pending");
    workers[1].send({ type: "done", id: workers[1].posted[0].id });
    await settle();
    assert.equal(second.state, "resolved");
  });

  test("only the newest of the requests waiting runs", async () => {
    const { runner, workers, advance, PATIENCE_MS } = await readyRunner();
    track(runner.run(["first"]));
    const second = track(runner.run(["second"]));
    const third = track(runner.run(["third"]));
    await settle();
    assert.equal(second.state, "rejected");
    assert.equal(second.error.cancelled, true);
    advance(PATIENCE_MS);
    const posted = workers.flatMap((w) => w.posted.map((m) => m.args[0]));
    assert.deepEqual(posted, ["first", "third"]);
    assert.equal(third.state, "pending");
  });

  test("a study stopped before the spare was loaded starts a worker of its own", () => {
    const page = fakePage();
    const runner = new page.StudyRunner("worker source");
    track(runner.info);
    track(runner.run(["first"]));
    track(runner.run(["second"]));
    page.advance(page.PATIENCE_MS);
    assert.ok(page.workers[0].terminated);
    assert.deepEqual(page.workers[1].posted.map((m) => m.args[0]), ["second"]);
    assert.equal(page.workers.length, 3);
  });
});
