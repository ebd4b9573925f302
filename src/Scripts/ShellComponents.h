#pragma once
// Registers the shell's component classes under the names the scene files use. The program and
// the scene tests call it before the first scene loads.
void RegisterShellComponents();
