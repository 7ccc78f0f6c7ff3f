#pragma once

// Declared by the library without fields or operations.
struct LoginItemHelper {};
