// A helper of the ground that reaches up into the form framework.
#pragma once

#include "ui/form.h"
