// The six shapes as the job and gate sections name them, in the module's shape order: the job
// file's keyword and the Czech name. The form's own shape buttons keep the window's labels.
export const shapes = [
  { keyword: 'arc', name: 'Oblouk' },
  { keyword: 'inverted-arc', name: 'obr. Oblouk' },
  { keyword: 'roof', name: 'Střecha' },
  { keyword: 'inverted-roof', name: 'obr. Střecha' },
  { keyword: 'circular-arc', name: 'Kruhový oblouk', circle: true },
  { keyword: 'inverted-circular-arc', name: 'obr. Kruhový oblouk', circle: true },
];

/// The name of the shape a keyword names; the keyword itself when it names none.
export const shapeName = (keyword) => shapes.find((shape) => shape.keyword === keyword)?.name ?? keyword;

/// The shape's index for its keyword, or -1.
export const shapeIndex = (keyword) => shapes.findIndex((shape) => shape.keyword === keyword);

/// A rail is rolled for the circular arcs only.
export const isCircle = (shape) => shapes[shape]?.circle === true;
