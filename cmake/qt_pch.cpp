// Carries the precompiled Qt headers shared by the GUI targets.
