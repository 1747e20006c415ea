// SPDX-License-Identifier: GPL-3.0-or-later
// Runs every statement of the given record files through Learning Locker's
// xAPI validator; each file must hold whole lines, each line one statement,
// or, named *.json, be one JSON array of statements (the class view's export).
//   node xapi_validate.js [--one-attempt] FILE...   (with the validator's node_modules on NODE_PATH)
// Without --one-attempt the files must hold every kind of statement, as the
// courses played by the tests make them; one attempt need not.
'use strict';
const fs = require('fs');
const validate = require('@learninglocker/xapi-validation').default;

let faults = 0;
const fault = (text) => { console.log(`FAIL: ${text}`); faults += 1; };

// The validator must refuse what is wrong, or the rest proves nothing.
const noActor = { verb: { id: 'http://adlnet.gov/expapi/verbs/answered' },
                  object: { id: 'https://zuvela.github.io/xapi/course/builtin' } };
if (validate(noActor).length === 0)
    fault('the validator accepted a statement without an actor');

const verbs = new Set();
let statements = 0;
const check = (where, statement) => {
    statements += 1;
    verbs.add(String(statement.verb && statement.verb.id).split('/').pop());
    for (const warning of validate(statement))
        fault(`${where}: ${JSON.stringify(warning)}`);
};
const oneAttempt = process.argv[2] === '--one-attempt';
const files = process.argv.slice(oneAttempt ? 3 : 2);
for (const file of files) {
    const text = fs.readFileSync(file, 'utf8');
    if (file.endsWith('.json')) {
        let array;
        try {
            array = JSON.parse(text);
        } catch (error) {
            fault(`${file}: not JSON: ${error.message}`);
            continue;
        }
        if (!Array.isArray(array) || array.length === 0)
            fault(`${file}: not an array of statements`);
        else
            array.forEach((statement, index) => check(`${file}[${index}]`, statement));
        continue;
    }
    if (!text.endsWith('\n'))
        fault(`${file}: the last line is not whole`);
    text.split('\n').slice(0, -1).forEach((line, index) => {
        let statement;
        try {
            statement = JSON.parse(line);
        } catch (error) {
            fault(`${file}:${index + 1}: not JSON: ${error.message}`);
            return;
        }
        check(`${file}:${index + 1}`, statement);
    });
}
// The courses played must have made every kind of statement.
for (const verb of ['attempted', 'answered', 'passed', 'failed', 'completed', 'terminated'])
    if (!oneAttempt && !verbs.has(verb))
        fault(`no "${verb}" statement among the records`);
console.log(`${statements} statements in ${files.length} files, ${faults} faults`);
process.exit(faults === 0 && statements > 0 ? 0 : 1);
