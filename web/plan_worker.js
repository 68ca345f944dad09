// Plans one job away from the page, so that the page answers while the planner works. The page
// sends the compiled job module (no second download), the job, and the unit of its sheet (a step
// of inches, or 0 for millimetres); the answers are the share of the work budget spent
// ({progress}, at most one every progressEvery ms), then the job sheet, the planner's refusal,
// or the failure that stopped it. A worker plans once and is then let go: a
// failure can leave the module's memory half-changed, and Cancel simply ends the worker.
import createBranky from './branky_job.js';

const progressEvery = 100;

self.onmessage = async ({ data: { code, jobText, separator, language, denominator, feet } }) => {
  try {
    const calc = await createBranky({
      instantiateWasm(imports, receive) {
        WebAssembly.instantiate(code, imports).then((instance) => receive(instance, code))
          .catch((failure) => self.postMessage({ failure: String(failure) }));
        return {};
      },
    });
    let sent = -Infinity;
    let shown = 0;
    const progress = (spent, budget) => {
      const share = Math.min(1, spent / budget);
      const now = performance.now();
      if (share <= shown || now - sent < progressEvery) return;
      sent = now;
      shown = share;
      self.postMessage({ progress: share });
    };
    self.postMessage(calc.planJob(jobText, separator, language, denominator, feet, progress));
  } catch (failure) {
    self.postMessage({ failure: String(failure) });
  }
};
