// A record number is no projection type.
bool known(int type) { return type >= 28 && type <= 39; }
