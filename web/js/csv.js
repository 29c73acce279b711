// Tables as CSV files: the equation, then the table's columns (ljstate's
// --tsv column names), every number as the page shows it.
function field(text) {
  return /[",\n]/.test(text) ? '"' + text.replace(/"/g, '""') + '"' : text;
}

export function tableCsv(table) {
  const lines = [['eos', ...table.columns].map(field).join(',')];
  for (const r of table.rows) lines.push([r.eos, ...r.cells].map(field).join(','));
  return lines.join('\n') + '\n';
}
