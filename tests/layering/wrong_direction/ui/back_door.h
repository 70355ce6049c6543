// A control that reaches into the platform past the layer below it.
#pragma once

#include "platform/file_system.h"
