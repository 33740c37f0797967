// The part of VBScript that course pages of the disc's era were written in, for a page of the old
// browser's time: each <SCRIPT LANGUAGE="VBScript"> block is translated into the script of
// today that means the same and run, in the page's own world with the page's rights only, once
// the page is parsed. Procedures (Sub, Function), Dim, Const, If, For, For Each, Do, While,
// Select Case, On Error Resume Next, MsgBox and InputBox, the usual string, number and date
// functions, document.all and the page's elements by name, with names in any letter case; a
// procedure named btn_onclick or window_onload handles that event, and the page's own scripts
// call the procedures by name. A block that uses more than this is not run, and the shell says
// so for that block. Brought in by legacy-pages.js, given what the page script shares.
'use strict';
const {tell} = shared;

class Unsupported extends Error {}
const unsupported = (what) => { throw new Unsupported(what); };

// ---- the runtime ------------------------------------------------------------------------
const lower = (name) => String(name).toLowerCase();
const memberNames = new Map();  // the lower-case name asked for, per prototype -> the real name
const realName = (target, name) => {
  if (target === null || target === undefined) return name;
  if (name in Object(target)) return name;
  const wanted = lower(name);
  const proto = Object.getPrototypeOf(Object(target));
  const cached = memberNames.get(proto) && memberNames.get(proto).get(wanted);
  if (cached && cached in Object(target)) return cached;
  for (const key in Object(target)) {
    if (lower(key) !== wanted) continue;
    if (!memberNames.has(proto)) memberNames.set(proto, new Map());
    memberNames.get(proto).set(wanted, key);
    return key;
  }
  for (let object = Object(target); object; object = Object.getPrototypeOf(object)) {
    const key = Object.getOwnPropertyNames(object).find((own) => lower(own) === wanted);
    if (key) return key;
  }
  return name;
};
const required = (target, name) => {
  if (target === null || target === undefined) throw new TypeError(`Требуется объект: '${name}'`);
  return target;
};
const vbBoolean = (value) => (typeof value === 'boolean' ? value : value === '' || value === undefined || value === null ? false
  : !!Number(value) || (typeof value === 'string' && lower(value) === 'true'));
const asNumber = (value) => (typeof value === 'boolean' ? (value ? -1 : 0) : value === '' || value === null || value === undefined
  ? 0 : Number(value));
const isNumeric = (value) => typeof value === 'number' || typeof value === 'boolean' ||
  (typeof value === 'string' && value.trim() !== '' && !isNaN(Number(value)));
const text = (value) => (value === true ? 'True' : value === false ? 'False' : value === null || value === undefined ? ''
  : String(value));
const dialogs = {alert: window.alert.bind(window), confirm: window.confirm.bind(window), prompt: window.prompt.bind(window)};

const vb = {
  G: Object.create(null),  // the page's VBScript variables, by lower-case name
  get: (target, name) => required(target, name)[realName(target, name)],
  set: (target, name, value) => { required(target, name)[realName(target, name)] = value; },
  // obj.Name(arguments): a method, a collection asked for an item, a property's array.
  call: (target, name, values) => {
    const member = required(target, name)[realName(target, name)];
    if (typeof member === 'function') return member.apply(target, values);
    return vb.index(member, values, name);
  },
  // name(arguments) where the name is a value: an array's element, a collection's item.
  index: (value, values, name) => {
    if (Array.isArray(value)) return values.reduce((inner, at) => inner[asNumber(at)], value);
    if (typeof value === 'function') return value(...values);
    if (value && typeof value.item === 'function') return value.item(...values);
    if (values.length === 0) return value;
    throw new TypeError(`Несоответствие типа: '${name}'`);
  },
  store: (value, values, assigned) => {
    let inner = value;
    for (let at = 0; at < values.length - 1; at += 1) inner = inner[asNumber(values[at])];
    inner[asNumber(values[values.length - 1])] = assigned;
  },
  // A name the script did not declare: the page's window or an element of the page.
  name: (name) => {
    const key = realName(window, name);
    if (key in window) return window[key];
    return document.getElementById(name) || document.getElementsByName(name)[0] ||
      Array.from(document.querySelectorAll('[id]')).find((element) => lower(element.id) === lower(name));
  },
  value: (name) => (vb.P[lower(name)] ? vb.P[lower(name)]() : vb.name(name)),
  invoke: (name, values) => (vb.P[lower(name)] ? vb.P[lower(name)](...values) : vb.index(vb.name(name), values, name)),
  cat: (a, b) => text(a) + text(b),
  add: (a, b) => (typeof a === 'string' && typeof b === 'string' ? a + b : asNumber(a) + asNumber(b)),
  eq: (a, b) => (isNumeric(a) && isNumeric(b) ? asNumber(a) === asNumber(b) : text(a) === text(b)),
  cmp: (a, b) => (isNumeric(a) && isNumeric(b) ? asNumber(a) - asNumber(b) : text(a) < text(b) ? -1 : text(a) > text(b) ? 1 : 0),
  truth: vbBoolean,
  number: asNumber,
  each: (collection) => (collection === null || collection === undefined ? [] : Array.isArray(collection) ? collection
    : typeof collection.length === 'number' ? Array.from({length: collection.length}, (_, at) => collection[at])
    : Object.values(collection)),
  error: {number: 0, description: '', clear() { this.number = 0; this.description = ''; }},
  caught: (failure) => {
    vb.error.number = failure && failure.number ? failure.number : 1;
    vb.error.description = failure && failure.message ? failure.message : String(failure);
  },
};
// Err: its members in any letter case, as everything else.
vb.G.err = {
  get Number() { return vb.error.number; }, get Description() { return vb.error.description; },
  Clear: () => vb.error.clear(), Raise: (number, source, description) => {
    throw Object.assign(new Error(description || 'Ошибка ' + number), {number});
  },
};

// MsgBox's buttons and the answers it returns: OK 1, Cancel 2, Yes 6, No 7.
const msgBox = (prompt, buttons = 0) => {
  const kind = asNumber(buttons) & 7;
  if (kind === 0) {
    dialogs.alert(text(prompt));
    return 1;
  }
  const yes = dialogs.confirm(text(prompt));
  if (kind === 1) return yes ? 1 : 2;
  if (kind === 2) return yes ? 4 : 3;  // Retry, else Abort
  if (kind === 5) return yes ? 4 : 2;  // Retry, else Cancel
  return yes ? 6 : 7;                  // Yes or No (and Yes, No, Cancel)
};
const pad = (value) => String(value).padStart(2, '0');
const dateText = (date) => `${pad(date.getDate())}.${pad(date.getMonth() + 1)}.${date.getFullYear()}`;
const timeText = (date) => `${date.getHours()}:${pad(date.getMinutes())}:${pad(date.getSeconds())}`;
const asDate = (value) => (value instanceof Date ? value : new Date(value));
const vbRound = (value, places = 0) => {
  const scale = Math.pow(10, asNumber(places));
  const scaled = asNumber(value) * scale;
  const floor = Math.floor(scaled);
  const rest = scaled - floor;
  // halves go to the even neighbour, as VBScript rounds
  const rounded = rest > 0.5 ? floor + 1 : rest < 0.5 ? floor : floor % 2 === 0 ? floor : floor + 1;
  return rounded / scale;
};
const builtIns = {
  msgbox: msgBox,
  inputbox: (prompt, title, given = '') => { const answer = dialogs.prompt(text(prompt), text(given)); return answer === null ? '' : answer; },
  len: (value) => text(value).length,
  left: (value, count) => text(value).slice(0, Math.max(0, asNumber(count))),
  right: (value, count) => { const whole = text(value); return whole.slice(Math.max(0, whole.length - asNumber(count))); },
  mid: (value, start, count) => text(value).substr(asNumber(start) - 1, count === undefined ? undefined : asNumber(count)),
  ucase: (value) => text(value).toUpperCase(),
  lcase: (value) => text(value).toLowerCase(),
  trim: (value) => text(value).trim(),
  ltrim: (value) => text(value).replace(/^\s+/, ''),
  rtrim: (value) => text(value).replace(/\s+$/, ''),
  instr: (...values) => {
    const [start, whole, part] = values.length >= 3 && isNumeric(values[0]) ? values : [1, values[0], values[1]];
    return text(whole).indexOf(text(part), asNumber(start) - 1) + 1;
  },
  replace: (value, find, by) => text(value).split(text(find)).join(text(by)),
  split: (value, by = ' ') => text(value).split(text(by)),
  join: (values, by = ' ') => values.map(text).join(text(by)),
  strreverse: (value) => Array.from(text(value)).reverse().join(''),
  space: (count) => ' '.repeat(Math.max(0, asNumber(count))),
  string: (count, character) => text(character).charAt(0).repeat(Math.max(0, asNumber(count))),
  asc: (value) => text(value).charCodeAt(0),
  chr: (code) => String.fromCharCode(asNumber(code)),
  cstr: text,
  cint: (value) => vbRound(value),
  clng: (value) => vbRound(value),
  cdbl: asNumber,
  csng: asNumber,
  cbool: vbBoolean,
  int: (value) => Math.floor(asNumber(value)),
  fix: (value) => Math.trunc(asNumber(value)),
  abs: (value) => Math.abs(asNumber(value)),
  sqr: (value) => Math.sqrt(asNumber(value)),
  round: vbRound,
  rnd: () => Math.random(),
  randomize: () => undefined,
  isnumeric: isNumeric,
  isempty: (value) => value === undefined || value === '',
  isnull: (value) => value === null,
  isarray: Array.isArray,
  isobject: (value) => value !== null && typeof value === 'object',
  ubound: (values) => values.length - 1,
  lbound: () => 0,
  array: (...values) => values,
  now: () => new Date(),
  date: () => dateText(new Date()),
  time: () => timeText(new Date()),
  year: (value) => asDate(value).getFullYear(),
  month: (value) => asDate(value).getMonth() + 1,
  day: (value) => asDate(value).getDate(),
  hour: (value) => asDate(value).getHours(),
  minute: (value) => asDate(value).getMinutes(),
  second: (value) => asDate(value).getSeconds(),
  weekday: (value) => asDate(value).getDay() + 1,
  timer: () => { const now = new Date(); return now.getHours() * 3600 + now.getMinutes() * 60 + now.getSeconds(); },
  createobject: (name) => new window.ActiveXObject(name),
  sgn: (value) => Math.sign(asNumber(value)),
  hex: (value) => Math.round(asNumber(value)).toString(16).toUpperCase(),
  oct: (value) => Math.round(asNumber(value)).toString(8),
  atn: (value) => Math.atan(asNumber(value)),
  cos: (value) => Math.cos(asNumber(value)),
  sin: (value) => Math.sin(asNumber(value)),
  tan: (value) => Math.tan(asNumber(value)),
  exp: (value) => Math.exp(asNumber(value)),
  log: (value) => Math.log(asNumber(value)),
  rgb: (red, green, blue) => asNumber(red) + asNumber(green) * 256 + asNumber(blue) * 65536,
  strcomp: (a, b, compare = 0) => {
    const [first, second] = asNumber(compare) ? [lower(text(a)), lower(text(b))] : [text(a), text(b)];
    return first < second ? -1 : first > second ? 1 : 0;
  },
  typename: (value) => (value === undefined ? 'Empty' : value === null ? 'Null' : typeof value === 'string' ? 'String'
    : typeof value === 'boolean' ? 'Boolean' : typeof value === 'number' ? (Number.isInteger(value) ? 'Integer' : 'Double')
    : Array.isArray(value) ? 'Variant()' : 'Object'),
};
const constants = {
  true: 'true', false: 'false', nothing: 'null', null: 'null', empty: 'undefined', vbnullstring: '""',
  vbcrlf: '"\\r\\n"', vbcr: '"\\r"', vblf: '"\\n"', vbtab: '"\\t"', vbnewline: '"\\r\\n"',
  vbokonly: '0', vbokcancel: '1', vbabortretryignore: '2', vbyesnocancel: '3', vbyesno: '4', vbretrycancel: '5',
  vbcritical: '16', vbquestion: '32', vbexclamation: '48', vbinformation: '64',
  vbok: '1', vbcancel: '2', vbabort: '3', vbretry: '4', vbignore: '5', vbyes: '6', vbno: '7',
};
vb.builtIn = builtIns;
// What the language has and the translation does not: a block that uses it is not run.
const unknownBuiltIns = new Set(['eval', 'execute', 'executeglobal', 'getref', 'getobject', 'loadpicture', 'scriptengine',
  'formatcurrency', 'formatdatetime', 'formatnumber', 'formatpercent', 'datediff', 'dateadd', 'datepart', 'dateserial',
  'datevalue', 'timeserial', 'timevalue', 'monthname', 'weekdayname', 'filter', 'cbyte', 'ccur', 'cdate', 'vartype']);

// ---- reading VBScript ---------------------------------------------------------------------
const keywords = new Set(['and', 'or', 'not', 'xor', 'mod', 'is', 'then', 'to', 'step', 'in', 'else', 'elseif', 'end', 'each',
  'next', 'loop', 'wend', 'until', 'while', 'case', 'select', 'sub', 'function', 'dim', 'redim', 'preserve', 'const', 'set',
  'call', 'exit', 'if', 'for', 'do', 'on', 'error', 'resume', 'goto', 'private', 'public', 'option', 'explicit', 'new', 'byval',
  'byref', 'rem', 'eqv', 'imp', 'class', 'property', 'get', 'let', 'with', 'randomize']);

// The words of one statement: numbers, strings, names, operators.
const tokens = (line) => {
  const found = [];
  const pattern = /\s*(?:(\d+\.\d*|\.\d+|\d+)(?:[eE][+-]?\d+)?|("(?:[^"]|"")*")|([A-Za-z\u0400-\u04ff_][\w\u0400-\u04ff]*)|(<>|<=|>=|[-+*/\\^&=<>(),.:])|(\S))/y;
  for (let match; pattern.lastIndex < line.length && (match = pattern.exec(line));) {
    if (match[5]) unsupported('the character ' + match[5]);
    if (match[0].trim() === '') break;
    if (match[1] !== undefined) found.push({kind: 'number', text: match[0].trim()});
    else if (match[2] !== undefined) found.push({kind: 'string', text: match[2].slice(1, -1).replace(/""/g, '"')});
    else if (match[3] !== undefined && lower(match[3]) === 'rem') break;
    else if (match[3] !== undefined) found.push({kind: 'name', text: match[3]});
    else found.push({kind: 'operator', text: match[4]});
  }
  return found;
};

// The statements of a block: comments gone, continued lines joined, statements parted at ':'.
const statementsOf = (source) => {
  const lines = [];
  let pending = '';
  for (const raw of source.replace(/\r\n?/g, '\n').split('\n')) {
    let line = '', inString = false;
    for (let at = 0; at < raw.length; at += 1) {
      const character = raw[at];
      if (character === '"') inString = !inString;
      if (character === "'" && !inString) break;
      line += character;
    }
    if (/\s_\s*$/.test(line)) {
      pending += line.replace(/_\s*$/, ' ');
      continue;
    }
    line = pending + line;
    pending = '';
    let part = '', quoted = false;
    for (const character of line) {
      if (character === '"') quoted = !quoted;
      if (character === ':' && !quoted) {
        lines.push(part);
        part = '';
      } else {
        part += character;
      }
    }
    lines.push(part);
  }
  return lines.map((line) => line.trim()).filter((line) => line && !/^rem(\s|$)/i.test(line)).map(tokens);
};

// ---- translating ------------------------------------------------------------------------
class Translator {
  constructor() {
    this.procedures = new Set();  // lower-case names of the page's Subs and Functions
    this.moduleNames = new Set(); // lower-case names of the page's variables and constants
    this.scope = null;            // the procedure being translated: {name, locals, isFunction}
  }

  // The page's variables declared or assigned outside procedures, in any block: a procedure of an
  // earlier block uses them as the page's, not as its own.
  learn(statements) {
    let depth = 0;
    for (const line of statements) {
      const first = line[0].kind === 'name' ? lower(line[0].text) : '';
      const second = line[1] && line[1].kind === 'name' ? lower(line[1].text) : '';
      if (first === 'sub' || first === 'function' || second === 'sub' || second === 'function') depth += 1;
      else if (first === 'end' && (second === 'sub' || second === 'function')) depth -= 1;
      else if (depth === 0 && ['dim', 'const', 'private', 'public'].includes(first)) {
        for (const part of this.commaParts(line.slice(1))) if (part[0] && part[0].kind === 'name') this.moduleNames.add(lower(part[0].text));
      } else if (depth === 0 && line[0].kind === 'name' && line[1] && line[1].text === '=') {
        this.moduleNames.add(first);
      }
    }
  }

  // The JavaScript of one block's statements.
  block(statements) {
    this.words = statements;
    this.at = 0;
    const body = this.statementsUntil(() => false);
    return body.join('\n');
  }

  peekWord(offset = 0) {
    const statement = this.words[this.at + offset];
    return statement && statement[0] && statement[0].kind === 'name' ? lower(statement[0].text) : '';
  }

  statementsUntil(ends) {
    const out = [];
    while (this.at < this.words.length && !ends(this.words[this.at])) out.push(this.statement(this.words[this.at++]));
    return out;
  }

  expectEnd(check, what) {
    if (this.at >= this.words.length || !check(this.words[this.at])) unsupported('a block without ' + what);
    this.at += 1;
  }

  statement(line) {
    const first = line[0].kind === 'name' ? lower(line[0].text) : '';
    const second = line[1] && line[1].kind === 'name' ? lower(line[1].text) : '';
    if (first === 'option' || (first === 'on' && second === 'error' && this.scope === null)) return '';
    if ((first === 'private' || first === 'public') && (second === 'sub' || second === 'function'))
      return this.procedure(line.slice(1));
    if (first === 'sub' || first === 'function') return this.procedure(line);
    if (first === 'dim' || first === 'private' || first === 'public' || first === 'redim') return this.declare(line);
    if (first === 'const') return this.constant(line);
    if (first === 'if') return this.conditional(line);
    if (first === 'for') return second === 'each' ? this.forEach(line) : this.forLoop(line);
    if (first === 'do') return this.doLoop(line);
    if (first === 'while') return this.whileLoop(line);
    if (first === 'select') return this.selectCase(line);
    if (first === 'exit') return this.exit(second);
    if (first === 'on' && second === 'error') return this.onError(line);
    if (first === 'set') return this.assignmentOrCall(line.slice(1));
    if (first === 'call') return this.assignmentOrCall(line.slice(1), true);
    if (first && keywords.has(first) && first !== 'randomize') unsupported('the statement ' + first);
    return this.assignmentOrCall(line);
  }

  procedure(line) {
    if (this.scope) unsupported('a procedure inside a procedure');
    const isFunction = lower(line[0].text) === 'function';
    const name = line[1] && line[1].kind === 'name' ? line[1].text : unsupported('a procedure without a name');
    const parameters = [];
    for (const word of line.slice(2)) {
      if (word.kind === 'name' && !['byval', 'byref', 'optional'].includes(lower(word.text))) parameters.push(lower(word.text));
      else if (word.kind === 'name' || word.text === '(' || word.text === ')' || word.text === ',') continue;
      else unsupported('a parameter list');
    }
    this.procedures.add(lower(name));
    this.scope = {name: lower(name), parameters: new Set(parameters), locals: new Set(parameters), implicit: new Set(),
                  isFunction, guarded: false};
    const body = this.statementsUntil((next) => next[0].kind === 'name' && lower(next[0].text) === 'end');
    this.expectEnd((next) => next[1] && lower(next[1].text) === (isFunction ? 'function' : 'sub'), 'its End');
    const implicit = [...this.scope.implicit].filter((local) => !this.scope.parameters.has(local) && local !== lower(name));
    const declared = implicit.map((local) => `let v_${local};`).join(' ');
    const result = isFunction ? 'let v_' + lower(name) + ';' : '';
    this.scope = null;
    const js = `function ${name}(${parameters.map((parameter) => 'v_' + parameter).join(', ')}) {\n${result} ${declared}\n` +
      `${body.join('\n')}\n${isFunction ? 'return v_' + lower(name) + ';' : ''}\n}\n` +
      `__ulixVb.P[${JSON.stringify(lower(name))}] = ${name};`;
    return js;
  }

  declare(line) {
    const preserve = line[1] && lower(line[1].text) === 'preserve';
    const parts = this.commaParts(line.slice(preserve ? 2 : 1));
    return parts.map((part) => {
      const name = part[0] && part[0].kind === 'name' ? lower(part[0].text) : unsupported('a declaration');
      const bounded = part.length > 1;
      if (bounded && (part[1].text !== '(' || part[part.length - 1].text !== ')')) unsupported('a declaration');
      const sizes = bounded ? this.argumentsOf(part.slice(2, -1)) : null;
      const target = this.declared(name);
      if (!sizes) return target + ' = undefined;';
      if (!sizes.length) return target + ' = [];';  // Dim a(): an array ReDim sizes later
      // an array of size+1 elements in each dimension, as VBScript's bounds are inclusive
      const make = sizes.reduceRight((inner, size) => `Array.from({length: __ulixVb.number(${size}) + 1}, () => ${inner})`, 'undefined');
      return preserve ? `${target} = Object.assign(${make}, ${target});` : `${target} = ${make};`;
    }).join(' ');
  }

  // Where a declared name lives: a procedure's local, or a variable of the page.
  declared(name) {
    return this.scope ? this.local(name) : this.pageVariable(name);
  }

  local(name) {
    this.scope.locals.add(name);
    this.scope.implicit.add(name);
    return 'v_' + name;
  }

  pageVariable(name) {
    this.moduleNames.add(name);
    return `__ulixVb.G.${name}`;
  }

  constant(line) {
    return this.commaParts(line.slice(1)).map((part) => {
      if (!part[1] || part[1].text !== '=') unsupported('a constant');
      return `${this.declared(lower(part[0].text))} = ${this.expression(part.slice(2))};`;
    }).join(' ');
  }

  // If … Then on one line, or a block to End If.
  conditional(line) {
    const then = line.findIndex((word) => word.kind === 'name' && lower(word.text) === 'then');
    if (then < 0) unsupported('If without Then');
    const condition = `__ulixVb.truth(${this.expression(line.slice(1, then))})`;
    const rest = line.slice(then + 1);
    if (rest.length) {
      const otherwise = rest.findIndex((word) => word.kind === 'name' && lower(word.text) === 'else');
      const yes = otherwise < 0 ? rest : rest.slice(0, otherwise);
      const no = otherwise < 0 ? null : rest.slice(otherwise + 1);
      return `if (${condition}) { ${this.statement(yes)} }` + (no ? ` else { ${this.statement(no)} }` : '');
    }
    const isEnd = (next) => next[0].kind === 'name' && lower(next[0].text) === 'end' && next[1] && lower(next[1].text) === 'if';
    const isBranch = (next) => next[0].kind === 'name' && ['else', 'elseif'].includes(lower(next[0].text));
    let js = `if (${condition}) {\n${this.statementsUntil((next) => isEnd(next) || isBranch(next)).join('\n')}\n}`;
    while (this.at < this.words.length && isBranch(this.words[this.at])) {
      const branch = this.words[this.at++];
      if (lower(branch[0].text) === 'else') {
        js += ` else {\n${this.statementsUntil(isEnd).join('\n')}\n}`;
        break;
      }
      const branchThen = branch.findIndex((word) => word.kind === 'name' && lower(word.text) === 'then');
      if (branchThen < 0) unsupported('ElseIf without Then');
      js += ` else if (__ulixVb.truth(${this.expression(branch.slice(1, branchThen))})) {\n` +
        `${this.statementsUntil((next) => isEnd(next) || isBranch(next)).join('\n')}\n}`;
    }
    this.expectEnd(isEnd, 'End If');
    return js;
  }

  forLoop(line) {
    const to = line.findIndex((word) => word.kind === 'name' && lower(word.text) === 'to');
    const step = line.findIndex((word) => word.kind === 'name' && lower(word.text) === 'step');
    if (line[2] === undefined || line[2].text !== '=' || to < 0) unsupported('a For loop');
    const counter = this.target(lower(line[1].text));
    const from = this.expression(line.slice(3, to));
    const until = this.expression(line.slice(to + 1, step < 0 ? undefined : step));
    const by = step < 0 ? '1' : this.expression(line.slice(step + 1));
    const body = this.loopBody('next');
    return `{ const __end = __ulixVb.number(${until}), __step = __ulixVb.number(${by});\n` +
      `for (${counter} = __ulixVb.number(${from}); __step >= 0 ? ${counter} <= __end : ${counter} >= __end; ${counter} += __step) {\n${body}\n} }`;
  }

  forEach(line) {
    const within = line.findIndex((word) => word.kind === 'name' && lower(word.text) === 'in');
    if (within !== 3) unsupported('a For Each loop');
    const item = this.target(lower(line[2].text));
    const body = this.loopBody('next');
    return `for (${item} of __ulixVb.each(${this.expression(line.slice(within + 1))})) {\n${body}\n}`;
  }

  loopBody(end) {
    const body = this.statementsUntil((next) => next[0].kind === 'name' && lower(next[0].text) === end);
    this.expectEnd(() => true, end);
    return body.join('\n');
  }

  doLoop(line) {
    const head = this.loopCondition(line.slice(1));
    const body = this.statementsUntil((next) => next[0].kind === 'name' && lower(next[0].text) === 'loop');
    const tail = this.loopCondition(this.words[this.at] ? this.words[this.at].slice(1) : unsupported('Do without Loop'));
    this.at += 1;
    if (head && tail) unsupported('a Do loop with two conditions');
    if (head) return `while (${head}) {\n${body.join('\n')}\n}`;
    if (tail) return `do {\n${body.join('\n')}\n} while (${tail});`;
    return `for (;;) {\n${body.join('\n')}\n}`;
  }

  loopCondition(words) {
    if (!words.length) return '';
    const kind = lower(words[0].text);
    if (kind !== 'while' && kind !== 'until') unsupported('a loop condition');
    const holds = `__ulixVb.truth(${this.expression(words.slice(1))})`;
    return kind === 'while' ? holds : `!${holds}`;
  }

  whileLoop(line) {
    const condition = `__ulixVb.truth(${this.expression(line.slice(1))})`;
    return `while (${condition}) {\n${this.loopBody('wend')}\n}`;
  }

  selectCase(line) {
    if (!line[1] || lower(line[1].text) !== 'case') unsupported('Select without Case');
    const subject = this.expression(line.slice(2));
    const isEnd = (next) => next[0].kind === 'name' && lower(next[0].text) === 'end' && next[1] && lower(next[1].text) === 'select';
    const isCase = (next) => next[0].kind === 'name' && lower(next[0].text) === 'case';
    this.statementsUntil((next) => isCase(next) || isEnd(next));
    let js = `{ const __subject = ${subject};\n`;
    let first = true;
    while (this.at < this.words.length && isCase(this.words[this.at])) {
      const branch = this.words[this.at++];
      const isElse = branch[1] && branch[1].kind === 'name' && lower(branch[1].text) === 'else';
      const tests = isElse ? 'true'
        : this.commaParts(branch.slice(1)).map((value) => `__ulixVb.eq(__subject, ${this.expression(value)})`).join(' || ');
      js += `${first ? '' : ' else '}if (${tests}) {\n${this.statementsUntil((next) => isCase(next) || isEnd(next)).join('\n')}\n}`;
      first = false;
    }
    this.expectEnd(isEnd, 'End Select');
    return js + '\n}';
  }

  exit(what) {
    if (what === 'for' || what === 'do') return 'break;';
    if (what === 'sub') return 'return;';
    if (what === 'function') return `return v_${this.scope ? this.scope.name : unsupported('Exit Function')};`;
    return unsupported('Exit ' + what);
  }

  // On Error Resume Next: each later statement of the procedure goes on past its error.
  onError(line) {
    const words = line.map((word) => lower(word.text)).join(' ');
    if (words === 'on error resume next') this.scope.guarded = true;
    else if (words === 'on error goto 0') this.scope.guarded = false;
    else unsupported(words);
    return '';
  }

  // A statement that is an assignment (x = …, obj.Prop = …, a(i) = …) or a call (Foo a, b;
  // obj.Method(a); Call Foo(a)).
  assignmentOrCall(line, isCall = false) {
    const equals = this.topLevelEquals(line);
    let js;
    if (!isCall && equals > 0) {
      js = this.assignment(line.slice(0, equals), this.expression(line.slice(equals + 1)));
    } else {
      js = this.callStatement(line) + ';';
    }
    return this.scope && this.scope.guarded ? `try { ${js} } catch (__failure) { __ulixVb.caught(__failure); }` : js;
  }

  topLevelEquals(line) {
    let depth = 0;
    for (let at = 0; at < line.length; at += 1) {
      const word = line[at].text;
      if (line[at].kind !== 'operator') continue;
      depth += word === '(' ? 1 : word === ')' ? -1 : 0;
      if (word === '=' && depth === 0) return at;
    }
    return -1;
  }

  assignment(targetWords, value) {
    const chain = this.chain(targetWords, 0);
    if (chain.end !== targetWords.length) unsupported('an assignment');
    const {base, parts} = chain;
    if (parts.length === 0) {
      if (base.kind !== 'name') unsupported('an assignment');
      return `${this.target(lower(base.text))} = ${value};`;
    }
    const last = parts[parts.length - 1];
    const before = this.chainValue(base, parts.slice(0, -1));
    if (last.kind === 'member') return `__ulixVb.set(${before}, ${JSON.stringify(last.name)}, ${value});`;
    return `__ulixVb.store(${before}, [${last.values.join(', ')}], ${value});`;
  }

  // Where an assigned name is kept: the procedure's own result or local, or the page's variable.
  target(name) {
    if (this.scope) {
      if (name === this.scope.name && this.scope.isFunction) return 'v_' + name;
      if (this.scope.locals.has(name)) return 'v_' + name;
      if (this.moduleNames.has(name)) return `__ulixVb.G.${name}`;
      return this.local(name);
    }
    return this.pageVariable(name);
  }

  callStatement(line) {
    const chain = this.chain(line, 0);
    let values = [];
    if (chain.end < line.length) values = this.argumentsOf(line.slice(chain.end), false);
    const {base, parts} = chain;
    if (parts.length && parts[parts.length - 1].kind === 'call' && values.length === 0) {
      return this.callOf(base, parts.slice(0, -1), parts[parts.length - 1].values);
    }
    return this.callOf(base, parts, values);
  }

  callOf(base, parts, values) {
    if (parts.length === 0) return this.nameCall(base.text, values);
    const last = parts[parts.length - 1];
    if (last.kind !== 'member') return `__ulixVb.index(${this.chainValue(base, parts)}, [${values.join(', ')}])`;
    return `__ulixVb.call(${this.chainValue(base, parts.slice(0, -1))}, ${JSON.stringify(last.name)}, [${values.join(', ')}])`;
  }

  // A call of a bare name: a built-in function, one of the page's procedures, or a value asked for an item.
  nameCall(name, values) {
    const key = lower(name);
    if (unknownBuiltIns.has(key)) unsupported(name);
    if (builtIns[key]) return `__ulixVb.builtIn.${key}(${values.join(', ')})`;
    if (this.scope && this.scope.locals.has(key)) return `__ulixVb.index(v_${key}, [${values.join(', ')}], ${JSON.stringify(name)})`;
    if (this.moduleNames.has(key)) return `__ulixVb.index(__ulixVb.G.${key}, [${values.join(', ')}], ${JSON.stringify(name)})`;
    return `__ulixVb.invoke(${JSON.stringify(name)}, [${values.join(', ')}])`;
  }

  nameValue(name) {
    const key = lower(name);
    if (unknownBuiltIns.has(key)) unsupported(name);
    if (constants[key] !== undefined) return constants[key];
    if (this.scope && this.scope.locals.has(key)) return 'v_' + key;
    if (this.scope && key === this.scope.name && this.scope.isFunction) return 'v_' + key;
    if (this.moduleNames.has(key)) return `__ulixVb.G.${key}`;
    if (key === 'err') return '__ulixVb.G.err';
    if (builtIns[key]) return `__ulixVb.builtIn.${key}()`;
    // a procedure of the page (called, as a function's name alone is), maybe of a later block,
    // or the page's window and elements
    return `__ulixVb.value(${JSON.stringify(name)})`;
  }

  // name, then .member and (arguments) one after another, from `at`.
  chain(words, at) {
    const base = words[at];
    if (!base || (base.kind !== 'name')) unsupported('a statement');
    const parts = [];
    let next = at + 1;
    for (;;) {
      const word = words[next];
      if (word && word.text === '.' && words[next + 1] && words[next + 1].kind === 'name') {
        parts.push({kind: 'member', name: words[next + 1].text});
        next += 2;
      } else if (word && word.text === '(' ) {
        const close = this.closing(words, next);
        parts.push({kind: 'call', values: this.argumentsOf(words.slice(next + 1, close), false)});
        next = close + 1;
      } else {
        return {base, parts, end: next};
      }
    }
  }

  chainValue(base, parts) {
    let js = null;
    for (let at = 0; at < parts.length; at += 1) {
      const part = parts[at];
      if (js === null) {
        if (part.kind === 'call') {
          js = this.nameCall(base.text, part.values);
          continue;
        }
        js = this.nameValue(base.text);
      }
      if (part.kind === 'member') {
        const following = parts[at + 1];
        if (following && following.kind === 'call') {
          js = `__ulixVb.call(${js}, ${JSON.stringify(part.name)}, [${following.values.join(', ')}])`;
          at += 1;
        } else {
          js = `__ulixVb.get(${js}, ${JSON.stringify(part.name)})`;
        }
      } else {
        js = `__ulixVb.index(${js}, [${part.values.join(', ')}])`;
      }
    }
    return js === null ? this.nameValue(base.text) : js;
  }

  closing(words, open) {
    let depth = 0;
    for (let at = open; at < words.length; at += 1) {
      if (words[at].kind !== 'operator') continue;
      depth += words[at].text === '(' ? 1 : words[at].text === ')' ? -1 : 0;
      if (depth === 0) return at;
    }
    return unsupported('a parenthesis left open');
  }

  commaParts(words) {
    const parts = [[]];
    let depth = 0;
    for (const word of words) {
      if (word.kind === 'operator') depth += word.text === '(' ? 1 : word.text === ')' ? -1 : 0;
      if (word.kind === 'operator' && word.text === ',' && depth === 0) parts.push([]);
      else parts[parts.length - 1].push(word);
    }
    return parts.filter((part, index) => part.length || index < parts.length - 1);
  }

  argumentsOf(words, allowEmpty = true) {
    if (!words.length) return [];
    return this.commaParts(words).map((part) => (part.length ? this.expression(part) : allowEmpty ? 'undefined' : 'undefined'));
  }

  // ---- expressions, by VBScript's precedence ----
  expression(words) {
    if (!words.length) unsupported('an empty expression');
    this.expressionWords = words;
    this.position = 0;
    const js = this.binary(0);
    if (this.position !== words.length) unsupported('an expression');
    return js;
  }

  binary(level) {
    const levels = [
      [['imp'], null], [['eqv'], null], [['xor'], (a, b) => `(__ulixVb.truth(${a}) !== __ulixVb.truth(${b}))`],
      [['or'], (a, b) => `(__ulixVb.truth(${a}) || __ulixVb.truth(${b}))`],
      [['and'], (a, b) => `(__ulixVb.truth(${a}) && __ulixVb.truth(${b}))`],
    ];
    if (level < levels.length) {
      let left = this.binary(level + 1);
      while (this.isWord(levels[level][0])) {
        if (!levels[level][1]) unsupported('Imp or Eqv');
        this.position += 1;
        left = levels[level][1](left, this.binary(level + 1));
      }
      return left;
    }
    return this.negation();
  }

  isWord(names) {
    const word = this.expressionWords[this.position];
    return word && word.kind === 'name' && names.includes(lower(word.text));
  }

  isOperator(texts) {
    const word = this.expressionWords[this.position];
    return word && word.kind === 'operator' && texts.includes(word.text);
  }

  negation() {
    if (this.isWord(['not'])) {
      this.position += 1;
      return `!__ulixVb.truth(${this.negation()})`;
    }
    return this.comparison();
  }

  comparison() {
    let left = this.concatenation();
    for (;;) {
      if (this.isWord(['is'])) {
        this.position += 1;
        const right = this.concatenation();
        left = `(${left} == ${right})`;
      } else if (this.isOperator(['=', '<>', '<', '>', '<=', '>='])) {
        const operator = this.expressionWords[this.position++].text;
        const right = this.concatenation();
        left = operator === '=' ? `__ulixVb.eq(${left}, ${right})` : operator === '<>' ? `!__ulixVb.eq(${left}, ${right})`
          : `(__ulixVb.cmp(${left}, ${right}) ${operator} 0)`;
      } else {
        return left;
      }
    }
  }

  concatenation() {
    let left = this.sum();
    while (this.isOperator(['&'])) {
      this.position += 1;
      left = `__ulixVb.cat(${left}, ${this.sum()})`;
    }
    return left;
  }

  sum() {
    let left = this.modulo();
    while (this.isOperator(['+', '-'])) {
      const operator = this.expressionWords[this.position++].text;
      const right = this.modulo();
      left = operator === '+' ? `__ulixVb.add(${left}, ${right})` : `(__ulixVb.number(${left}) - __ulixVb.number(${right}))`;
    }
    return left;
  }

  modulo() {
    let left = this.wholeDivision();
    while (this.isWord(['mod'])) {
      this.position += 1;
      left = `(Math.round(__ulixVb.number(${left})) % Math.round(__ulixVb.number(${this.wholeDivision()})))`;
    }
    return left;
  }

  wholeDivision() {
    let left = this.product();
    while (this.isOperator(['\\'])) {
      this.position += 1;
      left = `Math.trunc(Math.round(__ulixVb.number(${left})) / Math.round(__ulixVb.number(${this.product()})))`;
    }
    return left;
  }

  product() {
    let left = this.unary();
    while (this.isOperator(['*', '/'])) {
      const operator = this.expressionWords[this.position++].text;
      left = `(__ulixVb.number(${left}) ${operator} __ulixVb.number(${this.unary()}))`;
    }
    return left;
  }

  unary() {
    if (this.isOperator(['-'])) {
      this.position += 1;
      return `(-__ulixVb.number(${this.unary()}))`;
    }
    if (this.isOperator(['+'])) {
      this.position += 1;
      return this.unary();
    }
    return this.power();
  }

  power() {
    const base = this.operand();
    if (this.isOperator(['^'])) {
      this.position += 1;
      return `Math.pow(__ulixVb.number(${base}), __ulixVb.number(${this.unary()}))`;
    }
    return base;
  }

  operand() {
    const word = this.expressionWords[this.position];
    if (!word) unsupported('an expression');
    if (word.kind === 'number') {
      this.position += 1;
      return word.text;
    }
    if (word.kind === 'string') {
      this.position += 1;
      return JSON.stringify(word.text);
    }
    if (word.kind === 'operator' && word.text === '(') {
      const close = this.closing(this.expressionWords, this.position);
      const inner = this.nested(this.expressionWords.slice(this.position + 1, close));
      this.position = close + 1;
      return `(${inner})`;
    }
    if (word.kind === 'name') {
      if (lower(word.text) === 'new') unsupported('New');
      if (keywords.has(lower(word.text)) && !['randomize'].includes(lower(word.text))) unsupported('the word ' + word.text);
      const words = this.expressionWords;
      const saved = this.position;
      const {base, parts, end} = this.nestedChain(words, saved);
      this.position = end;
      return this.chainValue(base, parts);
    }
    return unsupported('the word ' + word.text);
  }

  // An expression inside another: the reading place of the outer one is kept.
  nested(words) {
    const [outerWords, outerPosition] = [this.expressionWords, this.position];
    const js = this.expression(words);
    [this.expressionWords, this.position] = [outerWords, outerPosition];
    return js;
  }

  nestedChain(words, at) {
    const [outerWords, outerPosition] = [this.expressionWords, this.position];
    const chain = this.chain(words, at);
    [this.expressionWords, this.position] = [outerWords, outerPosition];
    return chain;
  }
}

// ---- running the page's blocks ------------------------------------------------------------
const translator = new Translator();
Object.defineProperty(window, '__ulixVb', {value: Object.assign(vb, {P: Object.create(null)}), configurable: true});
const run = (source) => {
  // A block runs once the page is parsed: what it would write into the page as it is read
  // would take the page's place then, so such a block is left to the notice.
  if (/document\s*\.\s*write/i.test(source)) return false;
  let js;
  try {
    js = translator.block(statementsOf(source));
  } catch (failure) {
    if (failure instanceof Unsupported) return false;
    throw failure;
  }
  // The procedures are the window's, under the names the block gave them and in small letters.
  const names = [...translator.procedures];
  const exports = names.map((name) => `window[${JSON.stringify(name)}] = __ulixVb.P[${JSON.stringify(name)}];`).join('\n');
  try {
    new Function(`${js}\n${exports}\n` + js.split('\n').filter((line) => /^function /.test(line))
      .map((line) => line.slice(9, line.indexOf('('))).map((name) => `window[${JSON.stringify(name)}] = ${name};`).join('\n'))();
  } catch (failure) {
    setTimeout(() => { throw failure; });
  }
  return true;
};

// A procedure named element_onevent handles that event of the element (window, document, or
// the element of that id or name).
const bindHandlers = () => {
  for (const name of Object.keys(vb.P)) {
    const parts = /^(.+)_on(\w+)$/.exec(name);
    if (!parts) continue;
    const [, owner, event] = parts;
    const target = owner === 'window' ? window : owner === 'document' ? document
      : document.getElementById(owner) || document.getElementsByName(owner)[0] ||
        Array.from(document.querySelectorAll('[id], [name]')).find((element) =>
          lower(element.id) === owner || lower(element.getAttribute('name') || '') === owner);
    if (!target) continue;
    const handler = vb.P[name];
    if (owner === 'window' && event === 'load' && document.readyState === 'complete') setTimeout(() => handler.call(window));
    else target.addEventListener(event, (happened) => handler.call(target, happened));
  }
};

// <SCRIPT LANGUAGE="VBScript" FOR="btn" EVENT="onclick">: the block is that event's handler.
const bindEventBlock = (tag) => {
  const target = /^window$/i.test(tag.htmlFor) ? window : document.getElementById(tag.htmlFor.trim());
  const event = /^\s*on(\w+)/i.exec(tag.event || '');
  if (!target || !event) return false;
  const name = `__event_${Math.random().toString(36).slice(2)}`;
  if (!run(`Sub ${name}\n${tag.text}\nEnd Sub`)) return false;
  target.addEventListener(event[1].toLowerCase(), () => vb.P[lower(name)].call(target));
  return true;
};

const vbBlocks = 'script[language*="vbs" i], script[type*="vbs" i]';
let unsupportedBlocks = 0;
for (const tag of document.querySelectorAll(vbBlocks)) {
  try { translator.learn(statementsOf(tag.text)); } catch (e) {}
}
for (const tag of document.querySelectorAll(vbBlocks)) {
  const done = tag.htmlFor && tag.event ? bindEventBlock(tag) : run(tag.text);
  if (!done) unsupportedBlocks += 1;
}
bindHandlers();
if (unsupportedBlocks) tell({notice: 'vbscript'});
