// The linter of the page's JavaScript and of the scripts that test, measure and serve it.
// Besides the recommended checks it holds JavaScript's own naming: classes PascalCase, every
// other name camelCase, with no prefix that marks a type or a constant (Core, kCache).
import js from '@eslint/js';
import globals from 'globals';

const pascalCase = /^[A-Z][a-zA-Z0-9]*$/;
const camelCase = /^[a-z][a-zA-Z0-9]*$/;
const prefixed = /^[Tk][A-Z]/;

// Names declared here: classes PascalCase, functions, variables and parameters camelCase.
const naming = {
  meta: { type: 'suggestion', schema: [] },
  create(context) {
    function check(node, pattern, what) {
      if (!node || node.type !== 'Identifier') return;
      const name = node.name;
      if (!pattern.test(name) || prefixed.test(name)) {
        context.report({ node, message: `${what} '${name}' is not ${pattern === pascalCase ? 'PascalCase' : 'camelCase'} (no T or k prefix).` });
      }
    }
    function checkPattern(node, what) {
      if (!node) return;
      if (node.type === 'Identifier') check(node, camelCase, what);
      else if (node.type === 'ObjectPattern') node.properties.forEach((p) => checkPattern(p.type === 'RestElement' ? p.argument : p.value, what));
      else if (node.type === 'ArrayPattern') node.elements.forEach((e) => checkPattern(e, what));
      else if (node.type === 'AssignmentPattern') checkPattern(node.left, what);
      else if (node.type === 'RestElement') checkPattern(node.argument, what);
    }
    return {
      ClassDeclaration: (node) => check(node.id, pascalCase, 'Class'),
      ClassExpression: (node) => check(node.id, pascalCase, 'Class'),
      FunctionDeclaration(node) {
        check(node.id, camelCase, 'Function');
        node.params.forEach((p) => checkPattern(p, 'Parameter'));
      },
      'FunctionExpression, ArrowFunctionExpression'(node) {
        node.params.forEach((p) => checkPattern(p, 'Parameter'));
      },
      VariableDeclarator: (node) => checkPattern(node.id, 'Variable'),
      MethodDefinition(node) {
        if (node.key.type === 'Identifier' && node.kind !== 'constructor') check(node.key, camelCase, 'Method');
      },
    };
  },
};

export default [
  js.configs.recommended,
  {
    plugins: { varguna: { rules: { naming } } },
    rules: {
      'varguna/naming': 'error',
      'no-var': 'error',
      'prefer-const': 'error',
      eqeqeq: 'error',
    },
  },
  {
    files: ['src/web/site/**/*.js'],
    languageOptions: { sourceType: 'module', globals: { ...globals.browser } },
  },
  {
    files: ['src/web/site/sw.js'],
    languageOptions: { sourceType: 'script', globals: { ...globals.serviceworker } },
  },
  {
    files: ['**/*.mjs'],
    languageOptions: { sourceType: 'module', globals: { ...globals.node } },
  },
  {
    files: ['tests/web/**/*.mjs', 'bench/**/*.mjs'],
    languageOptions: { globals: { ...globals.node, ...globals.browser } },
  },
];
