#pragma once
// Reader of vadro-solve's problem files (placeholder).
