bool isNotZeroOrOne(std::int32_t code);
