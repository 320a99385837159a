#pragma once

// The day this program was built, in days since 30 December 1899.
int programBuildDate();
