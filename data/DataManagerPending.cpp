// PENDING: stand-ins until the money actions land; removed then.
#include "data/DataManager.h"

void DataManager::addTransactionFP(std::vector<std::string>) { fail("Not available yet"); }
void DataManager::removeTransaction(std::vector<std::string>) { fail("Not available yet"); }
