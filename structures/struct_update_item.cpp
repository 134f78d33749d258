// Passes a stock record to a function that adds typed increments and returns it, then prints the item's value.
#include "c16/c16.hpp"
using namespace c16;

struct stores {
    char name[20];
    Float price;
    Int quantity;
};

struct stores update(struct stores product, Float p, Int q);
Real mul(struct stores stock);

int main()
{
    Float p_increment, value;
    Int q_increment;
    struct stores item = {"XYZ", 25.75, 12};

    printf("\nInput increment values:");
    printf("   price increment and quantity increment\n");
    scanf("%f %d", &p_increment, &q_increment);
    item = update(item, p_increment, q_increment);
    printf("Updated values of item\n\n");
    printf("Name      : %s\n", item.name);
    printf("Price     : %f\n", item.price);
    printf("Quantity  : %d\n", item.quantity);
    value = mul(item);
    printf("\nValue of the item  =  %f\n", value);
    getch();
}

// Works on its own copy of the record and returns it.
struct stores update(struct stores product, Float p, Int q)
{
    product.price = product.price + p;
    product.quantity = product.quantity + q;
    return product;
}

Real mul(struct stores stock)
{
    return stock.price * stock.quantity;
}
