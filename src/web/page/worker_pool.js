// The studies of the page run in a Web Worker, one at a time, so that the
// page answers while they compute.  The newest request wins: a study still
// running when a new one is asked for is stopped by ending its worker (a
// running WebAssembly call cannot be interrupted otherwise), and a spare
// worker, its module already loaded, takes over at once.  A request made
// while a short calculation is under way waits for it instead: ending a
// worker costs more than a point takes.
"use strict";

// How long a running calculation may go on before a newer request stops it.
const PATIENCE_MS = 30;

class Cancelled extends Error {
  constructor() {
    super("cancelled");
    this.cancelled = true;
  }
}

class StudyRunner {
  constructor(workerSource) {
    this.url = URL.createObjectURL(new Blob([workerSource], { type: "text/javascript" }));
    this.nextId = 1;
    this.job = null; // {id, args, started, resolve, reject, onProgress}
    this.pending = null;
    this.current = this.spawn();
    this.spare = null;
    // What the module says of itself: the columns with their units, the
    // meanings of the error numbers.
    this.info = this.current.ready.then((info) => {
      this.spare = this.spawn();
      return info;
    });
  }

  spawn() {
    const worker = new Worker(this.url);
    const slot = { worker, ready: null };
    slot.ready = new Promise((resolve, reject) => {
      worker.onerror = (e) => reject(new Error(e.message || "the worker could not start"));
      worker.onmessage = (event) => {
        if (event.data.type === "ready") resolve(event.data);
        else if (slot === this.current) this.received(event.data);
      };
    });
    return slot;
  }

  // Computes `drillcalc calc ARGS`; resolves with {status, rows, messages,
  // chart}, or rejects with a Cancelled error when a newer request took its
  // place.  `onProgress(done, total)` follows a long study.
  run(args, onProgress) {
    return new Promise((resolve, reject) => {
      const job = { id: this.nextId++, args, resolve, reject, onProgress: onProgress || (() => {}) };
      if (this.pending) this.pending.reject(new Cancelled());
      this.pending = job;
      this.schedule();
    });
  }

  schedule() {
    clearTimeout(this.timer);
    if (!this.pending) return;
    if (this.job) {
      const waited = performance.now() - this.job.started;
      if (waited < PATIENCE_MS) {
        this.timer = setTimeout(() => this.schedule(), PATIENCE_MS - waited);
        return;
      }
      this.stopRunning();
    }
    const job = this.pending;
    this.pending = null;
    this.job = job;
    job.started = performance.now();
    this.current.worker.postMessage({ id: job.id, args: job.args });
  }

  // Ends the worker of the running study; the spare takes its place and a
  // new spare starts loading.
  stopRunning() {
    this.job.reject(new Cancelled());
    this.job = null;
    this.current.worker.terminate();
    this.current = this.spare || this.spawn();
    this.spare = this.spawn();
  }

  received(message) {
    const job = this.job;
    if (!job || message.id !== job.id) return;
    if (message.type === "progress") {
      job.onProgress(message.done, message.total);
      return;
    }
    this.job = null;
    if (message.type === "done") job.resolve(message);
    else job.reject(new Error(message.message));
    this.schedule();
  }
}
