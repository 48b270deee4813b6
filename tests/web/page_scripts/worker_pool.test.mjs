// worker_pool.js: the newest request wins.  A request waits for a
// calculation under way for up to PATIENCE_MS, then stops it by ending its
// worker, and the spare worker takes over; only the newest of the waiting
// requests runs.  A worker that fails or falls silent during a study is
// replaced and the study run once more.  Run here with a fake Worker and a
// clock the test moves, in place of the browser's for each test.
import { afterEach, describe, test } from "node:test";
import assert from "node:assert/strict";
import { setImmediate } from "node:timers/promises";
import { PATIENCE_MS, SILENCE_MS, StudyRunner } from "../../../src/web/page/worker_pool.js";

const browserGlobals = ["Worker", "Blob", "URL", "performance", "setTimeout", "clearTimeout"];
const nodeGlobals = Object.fromEntries(browserGlobals.map((name) => [name, globalThis[name]]));
afterEach(() => {
  for (const name of browserGlobals) Object.defineProperty(globalThis, name, { value: nodeGlobals[name], writable: true, configurable: true });
});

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
  for (const [name, value] of Object.entries(globals)) {
    Object.defineProperty(globalThis, name, { value, writable: true, configurable: true });
  }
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

const READY = { type: "ready", catalog: '{"catalog":1}' };

// A runner whose first worker has loaded its module and whose spare is
// started.
async function readyRunner(options) {
  const page = fakePage();
  const runner = new page.StudyRunner("worker source", options);
  page.workers[0].send(READY);
  await runner.info;
  return { ...page, runner };
}

describe("starting", () => {
  test("the catalog comes from the first worker; a spare starts once it is loaded", async () => {
    const page = fakePage();
    const runner = new page.StudyRunner("worker source");
    assert.equal(page.workers.length, 1);
    page.workers[0].send(READY);
    assert.equal(await runner.info, READY.catalog);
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


  test("the next study goes to the same worker once the first is answered, each in its own language", async () => {
    const { runner, workers } = await readyRunner();
    track(runner.run(["a"]));
    workers[0].send({ type: "done", id: workers[0].posted[0].id });
    track(runner.run(["b"], undefined, "ru"));
    assert.deepEqual(workers[0].posted.map((m) => [m.args[0], m.language]), [["a", "en"], ["b", "ru"]]);
    assert.notEqual(workers[0].posted[0].id, workers[0].posted[1].id);
  });

  test("a worker replaced is told in the runner's words", async () => {
    const restarts = [];
    const words = (key, ...values) => "[" + key + values.map((v) => " " + v).join("") + "]";
    const { runner, workers } = await readyRunner({ onRestart: (reason) => restarts.push(reason), words });
    const study = track(runner.run(["a"]));
    workers[0].send({ type: "failed", id: workers[0].posted[0].id, message: "out of memory" });
    workers[1].send({ type: "failed", id: workers[1].posted[0].id, message: "out of memory" });
    await settle();
    assert.deepEqual(restarts, ["[workerCouldNotRun out of memory]"]);
    assert.equal(study.error.message, "[workerCouldNotRun out of memory][againAfterRestart]");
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

describe("a worker that fails or falls silent during a study", () => {
  // [what, how the worker running study `id` fails]
  const FAILURES = [
    ["an error event", (page, worker) => worker.onerror({ message: "unreachable executed" })],
    ["a study it could not run", (page, worker, id) => worker.send({ type: "failed", id, message: "memory access out of bounds" })],
    ["no word for longer than the silence allowed", (page) => page.advance(SILENCE_MS + 1)],
  ];
  for (const [what, fail] of FAILURES) {
    test(`${what}: replaced, the study run again once, then an error`, async () => {
      const restarts = [];
      const page = await readyRunner({ onRestart: (reason) => restarts.push(reason) });
      const { runner, workers } = page;
      const study = track(runner.run(["--speed", "1000"]));
      fail(page, workers[0], workers[0].posted[0].id);
      await settle();
      assert.ok(workers[0].terminated);
      assert.equal(restarts.length, 1);
      assert.equal(study.state, "pending");
      // The spare runs it again, and a new spare starts.
      assert.deepEqual([...workers[1].posted[0].args], ["--speed", "1000"]);
      assert.equal(workers.length, 3);
      workers[1].send(READY);
      fail(page, workers[1], workers[1].posted[0].id);
      await settle();
      assert.equal(study.state, "rejected");
      assert.notEqual(study.error.cancelled, true);
      assert.match(study.error.message, /again after a restart/);
      assert.equal(restarts.length, 1);
      // The next study goes to a sound worker.
      const next = track(runner.run(["--feed", "0.01"]));
      const worker = workers.find((w) => !w.terminated && w.posted.length > 0);
      worker.send({ type: "done", id: worker.posted.at(-1).id, status: 0 });
      await settle();
      assert.equal(next.state, "resolved");
    });
  }

  test("a study that reports its progress is never taken for silent; one answered in time neither", async () => {
    const page = await readyRunner();
    const study = track(page.runner.run(["long"]));
    const { id } = page.workers[0].posted[0];
    for (let i = 0; i < 5; ++i) {
      page.advance(SILENCE_MS / 2);
      page.workers[0].send({ type: "progress", id, done: i, total: 5 });
    }
    page.workers[0].send({ type: "done", id, status: 0 });
    page.advance(2 * SILENCE_MS);
    await settle();
    assert.equal(study.state, "resolved");
    assert.ok(!page.workers[0].terminated);
  });

  test("the silence is counted from a worker's loading, not from the study posted before it", async () => {
    const page = fakePage();
    const runner = new page.StudyRunner("worker source");
    track(runner.info);
    const study = track(runner.run(["first"]));
    page.advance(2 * SILENCE_MS); // a slow start
    assert.ok(!page.workers[0].terminated);
    page.workers[0].send(READY);
    page.advance(SILENCE_MS + 1);
    await settle();
    assert.ok(page.workers[0].terminated);
    assert.equal(study.state, "pending");
  });
});

describe("values between the units", () => {
  test("asked of the loaded spare, not of the worker running a study, and answered by id", async () => {
    const { runner, workers } = await readyRunner();
    track(runner.run(["long"]));
    const none = track(runner.convert([["p", "50"]], "own", "si"));
    assert.equal(workers[0].posted.at(-1).type, "convert", "the spare has not loaded: the current worker is asked");
    workers[1].send(READY);
    const texts = track(runner.convert([["p", "50"]], "own", "si"));
    const request = workers[1].posted.at(-1);
    assert.deepEqual({ ...request, values: [...request.values] }, {
      type: "convert", id: request.id, values: [["p", "50"]], from: "own", to: "si",
    });
    workers[1].send({ type: "converted", id: request.id, texts: ["49.03325"] });
    await settle();
    assert.deepEqual(texts.value, ["49.03325"]);
    assert.equal(none.state, "pending");
  });

  test("a worker that fails or is ended owes no answer: the switch fails", async () => {
    const { runner, workers, advance } = await readyRunner();
    track(runner.run(["first"]));
    const owed = track(runner.convert([["p", "50"]], "own", "si"));
    track(runner.run(["second"]));
    advance(PATIENCE_MS); // the first study stopped: its worker ended
    await settle();
    assert.equal(owed.state, "rejected");
    const spare = workers.find((w) => !w.terminated && w.posted.length === 0);
    spare.send(READY);
    const failed = track(runner.convert([["p", "50"]], "own", "si"));
    spare.onerror({ message: "boom" });
    await settle();
    assert.equal(failed.state, "rejected");
  });
});

describe("what a profile says", () => {
  test("asked as a conversion is, beside a running study, and answered with the module's reading", async () => {
    const { runner, workers } = await readyRunner();
    const study = track(runner.run(["long"]));
    workers[1].send(READY);
    const said = track(runner.readProfile("drill", 'name = "BTA 20"\n', "ru"));
    const request = workers[1].posted.at(-1);
    assert.deepEqual(request, { type: "profile", id: request.id, kind: "drill", text: 'name = "BTA 20"\n', language: "ru" });
    workers[1].send({ type: "profileRead", id: request.id, said: { name: "BTA 20", inputs: {} } });
    await settle();
    assert.deepEqual(said.value, { name: "BTA 20", inputs: {} });
    assert.equal(study.state, "pending");
  });
});
