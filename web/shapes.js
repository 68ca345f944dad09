// The six shapes as the job and gate sections name them, in the module's shape order: the job
// file's keyword and the key of its name in the page's texts. The form's own shape buttons keep
// the window's labels.
import { t } from './page_texts.js';

export const shapes = [
  { keyword: 'arc', text: 'page.shapeName.arc' },
  { keyword: 'inverted-arc', text: 'page.shapeName.invertedArc' },
  { keyword: 'roof', text: 'page.shapeName.roof' },
  { keyword: 'inverted-roof', text: 'page.shapeName.invertedRoof' },
  { keyword: 'circular-arc', text: 'page.shapeName.circularArc', circle: true },
  { keyword: 'inverted-circular-arc', text: 'page.shapeName.invertedCircularArc', circle: true },
];

/// The name of the shape a keyword names, in the page's language; the keyword itself when it names none.
export const shapeName = (keyword) => {
  const shape = shapes.find((s) => s.keyword === keyword);
  return shape ? t(shape.text) : keyword;
};

/// The shape's index for its keyword, or -1.
export const shapeIndex = (keyword) => shapes.findIndex((shape) => shape.keyword === keyword);

/// A rail is rolled for the circular arcs only.
export const isCircle = (shape) => shapes[shape]?.circle === true;
