// The page's own words in each language it speaks: its headings, buttons,
// status lines and the messages it makes itself.  What the study command
// knows (the inputs' meanings, the units, the warnings, the command's
// messages and charts) is not here: the module gives it in the page's
// language (drillcalc_catalog_json_in, drillcalc_study_in).
//
// They live here, beside the page, rather than in the command's message
// catalog: the command never says them, and the page needs them before
// its module has loaded (the loading lines) and in the same frame as a
// switch of the language.  A test checks that each has every language.
//
// A text is a string, a function of the values it tells (a count, a
// reason), or, for a text with code in it, a list of strings and {code}
// parts (shownParts draws them).

// The languages, by the tags the address and the html element use, each
// named in its own words (the switch shows them so).
export const LANGUAGES = { en: "English", ru: "Русский" };

// The Russian word for `count` things: one, a few (2-4) or many, by the
// count's last two digits.
function russianCount(count, one, few, many) {
  const tens = count % 100;
  const units = count % 10;
  if (tens >= 11 && tens <= 14) return many;
  if (units === 1) return one;
  return units >= 2 && units <= 4 ? few : many;
}

export const TEXTS = {
  title: {
    en: "drillcalc — cutting conditions of deep-hole drilling",
    ru: "drillcalc — режимы резания при глубоком сверлении",
  },
  subtitle: {
    en: "cutting conditions of deep-hole drilling",
    ru: "режимы резания при глубоком сверлении",
  },
  lead: {
    en: [
      "The spindle speed, the drill and its edges, the coolant pressure and the feed give the coolant flow, " +
        "the axial force and the torque, the heat balance and the temperature of the cutting zone: the same figures as ",
      { code: "drillcalc calc" },
      ", computed here in the page.",
    ],
    ru: [
      "По частоте вращения, сверлу и его кромкам, давлению СОЖ и подаче находятся расход СОЖ, осевая сила и " +
        "крутящий момент, тепловой баланс и температура в зоне резания — те же числа, что даёт ",
      { code: "drillcalc calc" },
      ", рассчитанные здесь, в самой странице.",
    ],
  },
  languageSwitch: { en: "Language", ru: "Язык" },
  studyForm: { en: "The study", ru: "Расчёт" },
  formLoading: { en: "Loading the calculator into the page…", ru: "Калькулятор загружается в страницу…" },
  drillingData: { en: "Drilling data", ru: "Исходные данные сверления" },
  valuesHint: {
    en: [
      "A value may be a list ",
      { code: "800,1000,1200" },
      " or a range ",
      { code: "0.005:0.03:0.005" },
      " (start, stop, step): several make a grid of every combination.",
    ],
    ru: [
      "Значение может быть списком ",
      { code: "800; 1000; 1200" },
      " или диапазоном ",
      { code: "0,005:0,03:0,005" },
      " (начало, конец, шаг): несколько таких дают сетку из всех сочетаний. Десятичный знак — запятая " +
        "(точка тоже принимается); значения списка разделяются точкой с запятой.",
    ],
  },
  toleranceHint: {
    en: [
      "Beside each, how far it may stray on the shop floor: ± a value in its units (",
      { code: "20" },
      ") or a percentage of it (",
      { code: "3%" },
      "). With a best point, a point may be the best only when every corner of its tolerance box keeps the limits too.",
    ],
    ru: [
      "Рядом с каждой величиной — насколько она может отклоняться в цехе: ± значение в её единицах (",
      { code: "20" },
      ") или в процентах от неё (",
      { code: "3%" },
      "). При поиске лучшей точки точка может быть лучшей, только если и все углы её поля допусков " +
        "не выходят за ограничения.",
    ],
  },
  units: { en: "Units", ru: "Единицы" },
  ownUnits: { en: "the program's own", ru: "принятые в программе" },
  siUnits: { en: "SI", ru: "СИ" },
  copyCommand: { en: "Copy as command", ru: "Копировать как команду" },
  workedExample: { en: "The worked example", ru: "Контрольный пример" },
  results: { en: "Results", ru: "Результаты" },
  loading: { en: "Loading the calculator…", ru: "Калькулятор загружается…" },
  computing: { en: "Computing", ru: "Расчёт" },
  sensitivityTitle: {
    en: "Sensitivity: the relative change of each result over that of each input",
    ru: "Чувствительность: относительное изменение каждого результата к относительному изменению каждой " +
      "исходной величины",
  },
  sensitivityDetails: {
    en: "Every elasticity and derivative, as the command writes them",
    ru: "Все коэффициенты эластичности и производные, как их выводит команда",
  },
  elasticitiesRegion: { en: "The point's elasticities", ru: "Эластичности точки" },
  saveElasticities: { en: "Save elasticities as CSV", ru: "Сохранить эластичности в CSV" },
  saveTornado: { en: "Save tornado as SVG", ru: "Сохранить диаграмму-торнадо в SVG" },
  saveCsv: { en: "Save rows as CSV", ru: "Сохранить строки в CSV" },
  saveJson: { en: "Save rows as JSON", ru: "Сохранить строки в JSON" },
  saveChart: { en: "Save chart as SVG", ru: "Сохранить график в SVG" },
  rowsRegion: { en: "The study's rows", ru: "Строки расчёта" },
  rowsCaption: {
    en: "The rows of the study: the inputs that vary and the results that decide first",
    ru: "Строки расчёта: сначала изменяемые исходные величины и определяющие результаты",
  },
  pages: { en: "Pages of rows", ru: "Страницы строк" },
  firstPage: { en: "First", ru: "Первая" },
  previousPage: { en: "Previous", ru: "Предыдущая" },
  nextPage: { en: "Next", ru: "Следующая" },
  lastPage: { en: "Last", ru: "Последняя" },
  footer: {
    en: (version) => "drillcalc " + version + " · everything is computed in this page, offline; nothing is sent anywhere.",
    ru: (version) => "drillcalc " + version + " · всё рассчитывается в этой странице, без сети; ничего никуда не отправляется.",
  },

  // The form's sections, fields and choices.
  limitsSection: { en: "Limits and the best point", ru: "Ограничения и лучшая точка" },
  limits: { en: "Limits", ru: "Ограничения" },
  limitsExample: { en: "Temp<=900; Mscaled<=600", ru: "Temp<=900; Mscaled<=600" },
  best: { en: "Best point", ru: "Лучшая точка" },
  bestExample: { en: "max:S", ru: "max:S" },
  per: { en: "Best for each value of", ru: "Лучшая для каждого значения" },
  perExample: { en: "Np", ru: "Np" },
  spreadSection: { en: "Spread over the tolerances", ru: "Разброс в пределах допусков" },
  samples: { en: "Samples", ru: "Выборка" },
  samplesExample: { en: "none", ru: "нет" },
  seed: { en: "Seed", ru: "Начальное число" },
  seedExample: { en: "the command's", ru: "как у команды" },
  chartSection: { en: "Chart", ru: "График" },
  plot: { en: "Results drawn", ru: "Изображаемые результаты" },
  plotExample: { en: "Temp", ru: "Temp" },
  across: { en: "Across", ru: "По оси абсцисс" },
  acrossExample: { en: "the input with the most values", ru: "величина с наибольшим числом значений" },
  yRange: { en: "Value range", ru: "Диапазон значений" },
  yRangeExample: { en: "the drawn values'", ru: "по изображаемым значениям" },
  rowsSection: { en: "Rows", ru: "Строки" },
  columns: { en: "Columns", ru: "Столбцы" },
  columnsExample: { en: "every column", ru: "все столбцы" },
  separatedBySemicolons: { en: ", separated by ;", ru: ", через ;" },
  toleranceName: { en: "tolerance (±)", ru: "допуск (±)" },
  unitsName: { en: "units", ru: "единицы" },
  toleranceTitle: {
    en: (symbol) => "how far " + symbol + " may stray on the shop floor: a value in its units, or a percentage",
    ru: (symbol) => "насколько " + symbol + " может отклоняться в цехе: значение в её единицах или в процентах",
  },
  tolerancePlaceholder: { en: "tol.", ru: "доп." },
  toleranceLabel: {
    en: (symbol) => symbol + " tolerance, ± a value in its units or a percentage",
    ru: (symbol) => "допуск " + symbol + ", ± значение в её единицах или в процентах",
  },
  distributionLabel: {
    en: (symbol) => "how the samples of " + symbol + " spread over its tolerance",
    ru: (symbol) => "как распределена выборка " + symbol + " в пределах допуска",
  },
  uniform: { en: "uniform", ru: "равномерное" },
  normal: { en: "normal", ru: "нормальное" },
  extraOptions: {
    en: "Also from the address, passed to the command as they are: ",
    ru: "Также из адреса, передаются команде как есть: ",
  },

  // The machine and drill profiles the page keeps, and the hole.
  shopFloorSection: { en: "Machine and drill", ru: "Станок и сверло" },
  profilesHint: {
    en: [
      "A machine or a drill is a TOML file the command reads (",
      { code: "--machine FILE" },
      ", ",
      { code: "--drill FILE" },
      "): import one (or drop it here) and the page keeps it in this browser. The machine's figures limit the study; " +
        "the drill gives its inputs, which a value typed in the form replaces.",
    ],
    ru: [
      "Станок или сверло — файл TOML, который читает команда (",
      { code: "--machine ФАЙЛ" },
      ", ",
      { code: "--drill ФАЙЛ" },
      "): загрузите его (или перетащите сюда), и страница сохранит его в этом браузере. Характеристики станка " +
        "ограничивают расчёт; сверло задаёт свои исходные величины, а значение, введённое в форме, заменяет их.",
    ],
  },
  machineProfile: { en: "Machine", ru: "Станок" },
  drillProfile: { en: "Drill", ru: "Сверло" },
  noProfile: { en: "none", ru: "не выбран" },
  importProfile: { en: "Import…", ru: "Загрузить…" },
  exportProfile: { en: "Export", ru: "Выгрузить" },
  deleteProfile: { en: "Delete", ru: "Удалить" },
  importMachineLabel: { en: "Import a machine profile (TOML)", ru: "Загрузить профиль станка (TOML)" },
  importDrillLabel: { en: "Import a drill profile (TOML)", ru: "Загрузить профиль сверла (TOML)" },
  profileImported: {
    en: (name) => "Imported " + name + ".",
    ru: (name) => "Профиль «" + name + "» загружен.",
  },
  profileReplaced: {
    en: (name) => "Imported " + name + ", in place of the profile of that name.",
    ru: (name) => "Профиль «" + name + "» загружен вместо прежнего с тем же именем.",
  },
  profileNotRead: {
    en: (why) => "The file could not be read: " + why,
    ru: (why) => "Файл не удалось прочитать: " + why,
  },
  profilePlace: {
    en: (name, line, column) => name + ", line " + line + (column ? ", column " + column : "") + ": ",
    ru: (name, line, column) => "«" + name + "», строка " + line + (column ? ", столбец " + column : "") + ": ",
  },
  noSuchMachine: {
    en: (name) => "This browser keeps no machine profile named " + name + ": import it, or choose another.",
    ru: (name) => "В этом браузере нет профиля станка «" + name + "»: загрузите его или выберите другой.",
  },
  noSuchDrill: {
    en: (name) => "This browser keeps no drill profile named " + name + ": import it, or choose another.",
    ru: (name) => "В этом браузере нет профиля сверла «" + name + "»: загрузите его или выберите другой.",
  },
  storageUnavailable: {
    en: "This browser keeps nothing for this page (its storage is unavailable): the profiles imported stay only " +
      "while the page is open.",
    ru: "Этот браузер ничего не сохраняет для этой страницы (хранилище недоступно): загруженные профили остаются " +
      "только пока страница открыта.",
  },
  storageFull: {
    en: "The browser's storage for this page is full: the last change is kept only while the page is open.",
    ru: "Хранилище браузера для этой страницы заполнено: последнее изменение сохранится, только пока страница открыта.",
  },
  storageForeign: {
    en: "The browser's storage holds profiles of another version of this page, left as they are: the profiles " +
      "imported here stay only while the page is open.",
    ru: "В хранилище браузера профили другой версии этой страницы, они оставлены как есть: загруженные здесь " +
      "профили остаются только пока страница открыта.",
  },
  fromDrill: {
    en: (name) => "from the drill " + name,
    ru: (name) => "из сверла «" + name + "»",
  },
  overridesDrill: {
    en: (name, value) => "in place of the drill's " + (value ? value + " " : "") + "(" + name + ")",
    ru: (name, value) => "вместо значения сверла " + (value ? value + " " : "") + "(«" + name + "»)",
  },
  holeSection: { en: "The hole", ru: "Отверстие" },
  depth: { en: "Depth", ru: "Глубина" },
  depthExample: { en: "none", ru: "нет" },
  holes: { en: "Holes", ru: "Число отверстий" },
  holesExample: { en: "1", ru: "1" },
  sheetSection: { en: "Process sheet", ru: "Операционная карта" },
  label: { en: "Part and operation", ru: "Деталь и операция" },
  labelExample: { en: "Shaft 12, op. 20", ru: "Вал 12, опер. 20" },
  printSheet: { en: "Print sheet", ru: "Печать операционной карты" },
  sheetTitle: { en: "The process sheet", ru: "Операционная карта" },
  noSheet: { en: "The process sheet could not be made: ", ru: "Операционную карту не удалось получить: " },
  saveSheet: { en: "Save sheet as HTML", ru: "Сохранить операционную карту в HTML" },

  // The point's figures.
  noWarnings: {
    en: (count) => "No warnings: none of the model's " + count + " conditions holds.",
    ru: (count) =>
      "Предупреждений нет: ни одно из " + count + " " + russianCount(count, "условия", "условий", "условий") +
      " модели не выполняется.",
  },
  checkedFor: { en: "What the point was checked for", ru: "Что проверялось в точке" },
  warningsTitle: { en: "Warnings: do not act on these figures", ru: "Предупреждения: эти числа применять нельзя" },
  faultTitle: { en: "No results: the calculation faulted", ru: "Результатов нет: расчёт прервался с ошибкой" },
  faultError: { en: "error ", ru: "ошибка " },
  faultLocation: { en: " at location ", ru: " в месте " },
  faultMeaning: {
    en: "The calculation could not go on at that step of the model, so this point has no figures.",
    ru: "Расчёт не смог продолжиться на этом шаге модели, поэтому у точки нет чисел.",
  },
  faultWarnings: {
    en: " The warnings below say which input is outside the model's range.",
    ru: " Предупреждения ниже говорят, какая исходная величина вне области модели.",
  },
  limitsGroup: { en: "Limits", ru: "Ограничения" },
  boxGroup: { en: "Over the tolerance box", ru: "По полю допусков" },
  spreadGroup: { en: "Spread of the samples", ru: "Разброс выборки" },
  percentileResult: { en: "result", ru: "результат" },
  percentilesRegion: { en: "Each result's percentiles over the samples", ru: "Процентили каждого результата по выборке" },
  shopFloorGroup: { en: "On the shop floor", ru: "В цехе" },
  resultsGroup: { en: "Results", ru: "Результаты" },
  inputsGroup: { en: "The inputs as calculated", ru: "Исходные величины, как они рассчитаны" },
  otherGroup: { en: "Other columns", ru: "Прочие столбцы" },
  summaryFaulted: { en: "The calculation faulted: no results.", ru: "Расчёт прервался с ошибкой: результатов нет." },
  summaryWithin: { en: ", within the limits", ru: ", в пределах ограничений" },
  summaryOutside: { en: ", outside the limits", ru: ", вне ограничений" },
  summaryWarnings: {
    en: (count) => (count === 0 ? ", no warnings" : ", " + count + " warning" + (count > 1 ? "s" : "")),
    ru: (count) =>
      count === 0
        ? ", без предупреждений"
        : ", " + count + " " + russianCount(count, "предупреждение", "предупреждения", "предупреждений"),
  },

  // A study's outcome.
  theBestPoint: { en: "The best point", ru: "Лучшая точка" },
  rowCount: {
    en: (count, shown) => shown + (count === 1 ? " row" : " rows"),
    ru: (count, shown) => shown + " " + russianCount(count, "строка", "строки", "строк"),
  },
  ofBestPoints: { en: " of best points", ru: " лучших точек" },
  noRows: { en: "no rows", ru: "строк нет" },
  rowsOf: {
    en: (first, last, count) => "rows " + first + "–" + last + " of " + count,
    ru: (first, last, count) => "строки " + first + "–" + last + " из " + count,
  },
  pointsDone: {
    en: (done, total) => done + " of " + total + " points",
    ru: (done, total) => done + " из " + total + " точек",
  },
  studyChart: { en: "The study's chart", ru: "График расчёта" },
  tornadoChart: { en: "The point's tornado chart", ru: "Диаграмма-торнадо точки" },
  help: { en: "The command's help", ru: "Справка команды" },
  noChart: { en: "No chart: ", ru: "Без графика: " },
  notRun: { en: "The calculation could not be run: ", ru: "Расчёт не удалось выполнить: " },
  notSwitched: { en: "The units could not be switched: ", ru: "Единицы не удалось переключить: " },
  noJson: { en: "The JSON rows could not be made: ", ru: "Строки JSON не удалось получить: " },
  notStarted: {
    en: "The calculator could not start in this browser: ",
    ru: "Калькулятор не удалось запустить в этом браузере: ",
  },
  copied: { en: "copied", ru: "скопировано" },
  selected: { en: "selected: copy it with the keyboard", ru: "выделено: скопируйте с клавиатуры" },
  restarted: {
    en: (reason) => "The calculator " + reason + ": a new one was started and ran the study again.",
    ru: (reason) => "Калькулятор перезапущен (" + reason + "): запущен новый, и расчёт выполнен заново.",
  },

  // Why a worker was replaced (the calculator ..., restarted above).
  workerFailed: { en: "the calculator's worker failed", ru: "сбой фонового обработчика калькулятора" },
  workerSilent: { en: "the calculator stopped answering", ru: "калькулятор перестал отвечать" },
  workerEnded: { en: "the calculator's worker was ended", ru: "фоновый обработчик калькулятора остановлен" },
  workerNotStarted: { en: "the worker could not start", ru: "фоновый обработчик не запустился" },
  workerCouldNotRun: {
    en: (why) => "the calculator could not run the study (" + why + ")",
    ru: (why) => "калькулятор не смог выполнить расчёт (" + why + ")",
  },
  againAfterRestart: { en: ", again after a restart", ru: ", и снова после перезапуска" },
};

// The text `key` in `language`, told the `values` it names.
export function say(language, key, ...values) {
  const entry = TEXTS[key];
  if (!entry) throw new Error("the page has no text " + key);
  const text = entry[language] ?? entry.en;
  return typeof text === "function" ? text(...values) : text;
}

// The text `key` as a list of nodes: its strings as text, its {code}
// parts as <code> elements.
export function shownParts(language, key, ...values) {
  const text = say(language, key, ...values);
  const parts = Array.isArray(text) ? text : [text];
  return parts.map((p) => {
    if (typeof p === "string") return document.createTextNode(p);
    const code = document.createElement("code");
    code.textContent = p.code;
    return code;
  });
}
