#pragma once
// A designer core file that reaches up into the surface's widgets: the layer check must refuse it.
#include "designer/surface/EditForm.h"
