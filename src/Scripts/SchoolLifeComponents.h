#pragma once
// Registers the screens of the school year's life (activities, classes' growth) under the names
// their templates use.
void RegisterSchoolLifeComponents();
