#pragma once

// When a piece of code attached to a build directive runs: while the tree is
// built and laid out, or in one of the assembly's later phases.
enum class CodeExecutionPhase {
    buildAndLayout,
    prepare,
    activate,
    finalize,
};
