// Plans one job away from the page, so that the page answers while the planner works. The page
// sends the compiled module (no second download) and the job; the answer is the job sheet, the
// planner's refusal, or the failure that stopped it. A worker plans once and is then let go: a
// failure can leave the module's memory half-changed, and Cancel simply ends the worker.
import createBranky from './branky.js';

self.onmessage = async ({ data: { code, jobText, separator, language } }) => {
  try {
    const calc = await createBranky({
      instantiateWasm(imports, receive) {
        WebAssembly.instantiate(code, imports).then((instance) => receive(instance, code))
          .catch((failure) => self.postMessage({ failure: String(failure) }));
        return {};
      },
    });
    self.postMessage(calc.planJob(jobText, separator, language));
  } catch (failure) {
    self.postMessage({ failure: String(failure) });
  }
};
