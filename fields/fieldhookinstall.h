// Fills the routes by which the store and the renderers reach the field module.
#pragma once

void installfieldhooks();
