#pragma once
// The in-app purchase service's vocabulary: product definitions and products with their store
// texts, purchase events and the reasons a start-up or a purchase fails.
#include <optional>
#include <string>

namespace Platform {

enum class StoreProductKind { Consumable, NonConsumable };

struct StoreProductDefinition {
    std::string Id;
    StoreProductKind Kind = StoreProductKind::Consumable;
};

// A product as the store knows it: price texts for display and whether the player owns it.
struct StoreProduct {
    std::string Id;
    StoreProductKind Kind = StoreProductKind::Consumable;
    std::string LocalizedPriceString;
    double LocalizedPrice = 0.0;
    std::string IsoCurrencyCode;
    std::string LocalizedTitle;
    std::string LocalizedDescription;
    // An owned non-consumable (its purchase was confirmed).
    bool HasReceipt = false;
};

enum class StoreInitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };

enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown
};

// What the listener answers for a processed purchase: Complete lets the store close the
// transaction at once; Pending keeps it open until ConfirmPendingPurchase.
enum class PurchaseProcessingResult { Complete, Pending };

// A purchase the store reports as paid.
struct PurchaseEvent {
    std::optional<StoreProduct> PurchasedProduct;
    std::string TransactionId;
};

inline const char* StoreInitializationFailureReasonName(StoreInitializationFailureReason reason)
{
    switch (reason) {
    case StoreInitializationFailureReason::PurchasingUnavailable:
        return "PurchasingUnavailable";
    case StoreInitializationFailureReason::NoProductsAvailable:
        return "NoProductsAvailable";
    case StoreInitializationFailureReason::AppNotKnown:
        return "AppNotKnown";
    }
    return "Unknown";
}

inline const char* PurchaseFailureReasonName(PurchaseFailureReason reason)
{
    switch (reason) {
    case PurchaseFailureReason::PurchasingUnavailable:
        return "PurchasingUnavailable";
    case PurchaseFailureReason::ExistingPurchasePending:
        return "ExistingPurchasePending";
    case PurchaseFailureReason::ProductUnavailable:
        return "ProductUnavailable";
    case PurchaseFailureReason::SignatureInvalid:
        return "SignatureInvalid";
    case PurchaseFailureReason::UserCancelled:
        return "UserCancelled";
    case PurchaseFailureReason::PaymentDeclined:
        return "PaymentDeclined";
    case PurchaseFailureReason::DuplicateTransaction:
        return "DuplicateTransaction";
    case PurchaseFailureReason::Unknown:
        return "Unknown";
    }
    return "Unknown";
}

} // namespace Platform
