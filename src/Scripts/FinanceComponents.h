#pragma once
// Registers the screens of the school's money under the names their templates use.
void RegisterFinanceComponents();
