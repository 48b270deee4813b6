// The studies of the page run in a Web Worker, one at a time, so that the
// page answers while they compute.  The newest request wins: a study still
// running when a new one is asked for is stopped by ending its worker (a
// running WebAssembly call cannot be interrupted otherwise), and a spare
// worker, its module already loaded, takes over at once.  A request made
// while a short calculation is under way waits for it instead: ending a
// worker costs more than a point takes.
//
// A worker that fails (an error event, a request it could not run) or
// stops answering during a study (the module reports its progress every
// few tens of milliseconds while it computes, so a long silence is a hang)
// is ended and replaced, and the study run once more; onRestart(reason)
// tells the page so.  A study that fails a second time is an error.  The
// reasons are told in the words of `words(key, ...values)` (texts.js, in
// the page's language at the time).

import { say } from "./texts.js";

// How long a running calculation may go on before a newer request stops it.
export const PATIENCE_MS = 30;

// How long a worker may say nothing while it runs a study before it is
// taken for hung: far beyond the module's gaps between progress reports.
export const SILENCE_MS = 10000;

export class Cancelled extends Error {
  constructor() {
    super("cancelled");
    this.cancelled = true;
  }
}

export class StudyRunner {
  // `workerSource`: the worker's script; `onRestart(reason)` is told of a
  // worker replaced and its study run again.
  constructor(
    workerSource,
    { onRestart = () => {}, silenceMs = SILENCE_MS, words = (key, ...values) => say("en", key, ...values) } = {}
  ) {
    this.say = words;
    this.url = URL.createObjectURL(new Blob([workerSource], { type: "text/javascript" }));
    this.onRestart = onRestart;
    this.silenceMs = silenceMs;
    this.nextId = 1;
    this.job = null; // {id, args, started, resolve, reject, onProgress, tries}
    this.pending = null;
    this.conversions = new Map(); // id → {slot, resolve, reject}
    this.current = this.spawn();
    this.spare = null;
    // What the command says of itself: the catalog's text in each language
    // ({en, ru}).
    this.info = this.current.ready.then((ready) => {
      this.spare = this.spawn();
      return ready.catalog;
    });
  }

  spawn() {
    const worker = new Worker(this.url);
    const slot = { worker, ready: null, loaded: false };
    slot.ready = new Promise((resolve, reject) => {
      worker.onerror = (e) => {
        if (!slot.loaded) reject(new Error(e.message || this.say("workerNotStarted")));
        this.failed(slot, this.say("workerFailed") + (e.message ? " (" + e.message + ")" : ""));
      };
      worker.onmessage = (event) => {
        if (event.data.type === "ready") {
          slot.loaded = true;
          resolve(event.data);
          if (slot === this.current && this.job) this.watch();
        } else {
          this.received(slot, event.data);
        }
      };
    });
    slot.ready.catch(() => {}); // a spare that cannot start is seen when it is used
    return slot;
  }

  // Computes `drillcalc calc ARGS`, its texts in `language` ("en" when not
  // given); resolves with {status, rows, rowStarts, messages, help, files},
  // or rejects with a Cancelled error when a newer request took its place.
  // `onProgress(done, total)` follows a long study.  `inputs` are the
  // files it reads ([{path, text}], the profiles the arguments name).
  run(args, onProgress, language = "en", inputs = []) {
    return new Promise((resolve, reject) => {
      const job = { id: 0, args, inputs, language, resolve, reject, onProgress: onProgress || (() => {}), tries: 0 };
      if (this.pending) this.pending.reject(new Cancelled());
      this.pending = job;
      this.schedule();
    });
  }

  // The texts of `values` ([symbol, text] pairs) written from the unit
  // system `from` into `to` ("own", "si"): each a text, or null.  An idle
  // worker answers: the spare when it is loaded, else the current one.
  convert(values, from, to) {
    return this.ask({ type: "convert", values, from, to });
  }

  // What the profile `text` of `kind` ("machine", "drill") says, as the
  // study would read its file: {name, inputs, tolerances, limits}, or
  // {refusal, name?} in `language`.  Asked as a conversion is.
  readProfile(kind, text, language = "en") {
    return this.ask({ type: "profile", kind, text, language });
  }

  // A quick request of an idle worker, answered beside the studies.
  ask(request) {
    const slot = this.spare && this.spare.loaded ? this.spare : this.current;
    const id = this.nextId++;
    return new Promise((resolve, reject) => {
      this.conversions.set(id, { slot, resolve, reject });
      slot.worker.postMessage({ ...request, id });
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
      this.job.reject(new Cancelled());
      this.job = null;
      this.replaceCurrent();
    }
    const job = this.pending;
    this.pending = null;
    this.start(job);
  }

  start(job) {
    this.job = job;
    job.id = this.nextId++;
    job.tries += 1;
    job.started = performance.now();
    this.current.worker.postMessage({
      type: "study",
      id: job.id,
      args: job.args,
      inputs: job.inputs,
      language: job.language,
    });
    if (this.current.loaded) this.watch();
  }

  // (Re)starts the watch over the running study's worker: it must say
  // something within silenceMs.
  watch() {
    clearTimeout(this.silence);
    if (!this.job) return;
    const slot = this.current;
    this.silence = setTimeout(() => this.failed(slot, this.say("workerSilent")), this.silenceMs);
  }

  // Ends the current worker; the spare takes its place and a new spare
  // starts loading.  Conversions it owed fail (the page's units stay).
  replaceCurrent() {
    clearTimeout(this.silence);
    const ended = this.current;
    ended.worker.terminate();
    this.current = this.spare || this.spawn();
    this.spare = this.spawn();
    this.dropConversions(ended, this.say("workerEnded"));
  }

  // The conversions asked of `slot`'s worker fail with `reason`: it will
  // not answer them.
  dropConversions(slot, reason) {
    for (const [id, c] of this.conversions) {
      if (c.slot !== slot) continue;
      this.conversions.delete(id);
      c.reject(new Error(reason));
    }
  }

  // A worker failed: its study, if it ran one, goes to a new worker once;
  // a second failure is the study's error.
  failed(slot, reason) {
    this.dropConversions(slot, reason);
    if (slot !== this.current) {
      if (slot === this.spare) {
        slot.worker.terminate();
        this.spare = this.spawn();
      }
      return;
    }
    if (!slot.loaded && !this.job) return; // it never started: the page says so (info)
    const job = this.job;
    this.job = null;
    this.replaceCurrent();
    if (job) {
      if (job.tries < 2) {
        this.onRestart(reason);
        this.start(job);
      } else {
        job.reject(new Error(reason + this.say("againAfterRestart")));
        this.schedule();
      }
    }
  }

  received(slot, message) {
    const answer = message.type === "converted" || message.type === "profileRead";
    if (answer || (message.type === "failed" && this.conversions.has(message.id))) {
      const c = this.conversions.get(message.id);
      if (!c) return;
      this.conversions.delete(message.id);
      if (answer) c.resolve(message.type === "converted" ? message.texts : message.said);
      else c.reject(new Error(message.message));
      return;
    }
    const job = this.job;
    if (slot !== this.current || !job || message.id !== job.id) return;
    this.watch();
    if (message.type === "progress") {
      job.onProgress(message.done, message.total);
      return;
    }
    if (message.type === "failed") {
      this.failed(slot, this.say("workerCouldNotRun", message.message));
      return;
    }
    clearTimeout(this.silence);
    this.job = null;
    job.resolve(message);
    this.schedule();
  }
}
