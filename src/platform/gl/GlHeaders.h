#pragma once

// The one place that pulls in the GLES 3.0 API; include only from src/platform/gl and window.
#include <GLES3/gl3.h>
